#pragma once

#include "machineconfig/machineconfigsetting.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// Reading and writing machine configuration files (".rlbkmc" settings documents).
//
// Reading never trusts the file: a value that would index past one of the choice lists is
// mapped into the list (see machineconfigtables.h), so a record that a reader returns as usable
// can be handed to the capture engine as it is.

enum class TMachineConfigFault {
    mcfNone,
    mcfFileMissing,    // no such file
    mcfFileUnreadable, // exists but cannot be read
    mcfNotXml,         // not a well-formed XML document, or larger or deeper than one can be
    mcfHeaderMismatch, // maker is not "RLBKMC" or version is not exactly 1
};

struct TMachineConfigReadError {
    TMachineConfigFault Fault = TMachineConfigFault::mcfNone;
    QString Message; // one line in English for logs and the command line, without the file name
};

// The user-facing text for a failed read: "not found" for a missing file, "not valid" otherwise.
QString MachineConfigFaultText(TMachineConfigFault Fault);

// Parses the bytes of a whole configuration file into `Setting` and returns
// Setting.UsableMachineConfigFile. On failure (not XML, or the header check fails) only
// UsableMachineConfigFile is set (false); every other field keeps what the caller put there.
bool ReadMachineConfig(const QByteArray& FileBytes, TXMLMachineConfigSetting& Setting,
                       TMachineConfigReadError* Error = nullptr);

// The same header check, then only MachineName, MachineConfigMemo and the two additional load
// file names (for listing many files quickly). Failures behave as for ReadMachineConfig.
bool ReadMachineConfigHeader(const QByteArray& FileBytes, TXMLMachineConfigSetting& Setting,
                             TMachineConfigReadError* Error = nullptr);

// Reads a whole file into `FileBytes`; false (with the fault) when it is missing or unreadable.
bool ReadMachineConfigFileBytes(const QString& FileName, QByteArray& FileBytes,
                                TMachineConfigReadError* Error = nullptr);

// Load-from-file forms of the two readers.
bool ReadMachineConfigFromFile(const QString& FileName, TXMLMachineConfigSetting& Setting,
                               TMachineConfigReadError* Error = nullptr);
bool ReadMachineConfigHeaderFromFile(const QString& FileName, TXMLMachineConfigSetting& Setting,
                                     TMachineConfigReadError* Error = nullptr);

// True for a plain file name without any folder part (no "/" or "\\", not "." or ".."). The
// additional load files of a configuration are names inside fixed folders; a configuration from
// elsewhere must not be able to point them outside those folders.
bool IsBareFileName(const QString& Name);

// True when the file reads as a usable configuration into a fresh record.
bool IsUsableMachineConfigFile(const QString& FileName);

// The document that WriteMachineConfig saves: captions and names trimmed, zone 0 written with
// start 1, zone 24 left out, ratios written from their single-precision values.
QDomDocument MachineConfigDocument(const TXMLMachineConfigSetting& Setting);

// The exact bytes that WriteMachineConfig writes.
QByteArray SerializeMachineConfig(const TXMLMachineConfigSetting& Setting);

// Writes the whole record to the file, replacing it (through a temporary file, so a failed write
// leaves the old file). Returns false and fills `ErrorMessage` on failure.
bool WriteMachineConfig(const QString& FileName, const TXMLMachineConfigSetting& Setting,
                        QString* ErrorMessage = nullptr);
