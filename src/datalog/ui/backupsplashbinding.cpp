/*
 * Connects the file service's splash show, close and progress-text signals to the work splash, so
 * the splash follows the service's backup work without either knowing the other.
 */
#include "datalog/ui/backupsplashbinding.h"

#include "core/ui/formworksplash.h"
#include "datalog/datalogfileservice.h"

void BindBackupSplash(TDataLogFileService& service, TForm_WorkSplash& splash) {
    QObject::connect(&service, &TDataLogFileService::SplashShowRequested, &splash,
                     &TForm_WorkSplash::ShowWork);
    QObject::connect(&service, &TDataLogFileService::SplashCloseRequested, &splash,
                     &TForm_WorkSplash::EndWork);
    QObject::connect(&service, &TDataLogFileService::ProgressTextChanged, &splash,
                     &TForm_WorkSplash::SetStepText);
}
