/*
 * Builds the covering panel's two centred labels and ties them to the service. Progress texts go
 * straight into the lower label. Each busy change runs OnBusyChanged: when busy starts, it picks
 * the save or load caption from the service's state, clears old progress, stretches the panel over
 * its parent and raises it on top; when busy ends, it hides.
 */
#include "datalog/ui/formdatalogprogress.h"

#include "datalog/datalogfileservice.h"
#include "datalog/datalogtexts.h"

#include <QLabel>
#include <QVBoxLayout>

TForm_DataLogProgress::TForm_DataLogProgress(TDataLogFileService& service, QWidget* parent)
    : QWidget(parent), Service(service), PanelLabel(new QLabel(this)), ProgressLabel(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(PanelLabel, 0, Qt::AlignHCenter);
    layout->addWidget(ProgressLabel, 0, Qt::AlignHCenter);
    layout->addStretch();
    setAutoFillBackground(true);
    hide();
    connect(&Service, &TDataLogFileService::ProgressTextChanged, ProgressLabel, &QLabel::setText);
    connect(&Service, &TDataLogFileService::DataLoadSaveBusyChanged, this,
            &TForm_DataLogProgress::OnBusyChanged);
}

QString TForm_DataLogProgress::PanelText() const {
    return PanelLabel->text();
}

QString TForm_DataLogProgress::ProgressText() const {
    return ProgressLabel->text();
}

void TForm_DataLogProgress::OnBusyChanged(bool busy) {
    if (!busy) {
        hide();
        return;
    }
    PanelLabel->setText(Service.DataLoadSaveState() == TDataLogBusyState::Saving
                            ? DataLogTexts::SavePanelText
                            : DataLogTexts::LoadPanelText);
    // Cleared so the text left from the previous save or load doesn't show before the first new
    // progress text arrives.
    ProgressLabel->clear();
    // Without a parent, the panel keeps whatever geometry it already has.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
}
