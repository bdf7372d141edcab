#pragma once

#include "machineconfig/machineconfigsetting.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace MachineConfigTest {

// Path of a file under tests/data/machineconfig/.
QString DataPath(const QString& Name);
QByteArray ReadBytes(const QString& Path);

// A configuration file with a valid header followed by `Sections` (XML text of whole sections).
QByteArray ConfigWithSections(const QString& Sections);
// A file with the given header values; a null QString leaves that key out.
QByteArray ConfigWithHeader(const QString& Maker, const QString& Version);
// One section holding one key, as the writer shapes it.
QString Section(const QString& Name, const QString& Key, const QString& Value);

// The record that tests/data/machineconfig/reference.rlbkmc was written for by hand. It holds
// captions with white space around them and zone 0 at 50, so the file shows the writer's rules.
TXMLMachineConfigSetting ReferenceSetting();

// A record with every field set to something no reader produces, to see what a failed read touches.
TXMLMachineConfigSetting SentinelSetting();

// Indented JSON of the record, for comparisons whose failures are readable.
QString JsonText(const TXMLMachineConfigSetting& Setting);

// Runs xmllint --noout over the bytes; returns its messages, or no value when xmllint accepted them.
// Callers skip when XmllintAvailable() is false.
std::optional<QString> XmllintComplaint(const QByteArray& Bytes);
bool XmllintAvailable();

// A fixture with a temporary folder to write files into.
class TempFileTest : public ::testing::Test {
protected:
    // Writes the bytes to a file of that name in the folder; returns its path.
    QString WriteTemp(const QString& Name, const QByteArray& Bytes);
    QTemporaryDir Dir;
};

} // namespace MachineConfigTest

#define EXPECT_SETTING_EQ(actual, expected)                                                                  \
    do {                                                                                                     \
        EXPECT_EQ(MachineConfigTest::JsonText(actual), MachineConfigTest::JsonText(expected));               \
        EXPECT_TRUE((actual) == (expected));                                                                 \
    } while (false)
