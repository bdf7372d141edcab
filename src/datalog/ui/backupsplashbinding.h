#pragma once

class TDataLogFileService;
class TForm_WorkSplash;

// Shows the work splash while the data log file service writes a full backup or makes a data log
// file from a backup, with the service's progress texts as its step. Both must outlive the
// connection, which ends when either goes.
void BindBackupSplash(TDataLogFileService& service, TForm_WorkSplash& splash);
