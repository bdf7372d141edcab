#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A classic INI text file: "[Section]" lines and "Key=Value" lines, values kept exactly as
// written (no quoting, unlike QSettings). Section and key names compare case-insensitively.
// Lines the reader does not understand (comments, blank lines, anything else) are kept as they
// are when the file is written back; lines are written with CR LF.
class TClassicIniFile {
public:
    // Replaces the contents with the text of `bytes` (UTF-8, an optional byte order mark, CR LF or
    // LF). Any text is accepted.
    void Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    // False when the file cannot be read (the contents are then empty).
    bool Load(const QString& fileName);
    // Writes through a temporary file and a rename, so a failed write leaves the old file whole.
    bool Save(const QString& fileName) const;

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value as a decimal integer, or `defaultValue` when it is missing or not a number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;

    // Sets a value, adding the key at the end of its section and the section at the end of the
    // file when missing. False (and nothing changed) when a name or the value cannot be written
    // as one INI line: line breaks anywhere, '=' in a key, ']' in a section, empty names.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);

private:
    enum class TLineKind { Other, Section, Key };
    struct TLine {
        TLineKind Kind = TLineKind::Other;
        QString Name;  // section or key name
        QString Value; // key lines only
        QString Text;  // the line as read, or as it is to be written
    };

    // Index of the section line, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index of the key line within the section starting at `sectionIndex`, or -1.
    qsizetype FindKey(qsizetype sectionIndex, const QString& key) const;

    QList<TLine> Lines;
};
