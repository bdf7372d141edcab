/*
 * Holds an INI file as its list of lines, each with its original text plus the parsed name and
 * value for section headers and key lines. Save writes back every untouched line, including
 * comments, blanks and unrecognised rows, as it was read. Lookups compare names case-insensitively
 * and use the first matching section and the first matching key within it. Writes either replace a
 * key line in place or insert a new one, building its text from the name and value.
 */
#include "device/classicinifile.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool HasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

void TClassicIniFile::Parse(const QByteArray& bytes) {
    Lines.clear();
    QString text = QString::fromUtf8(bytes);
    // A leading UTF-8 byte order mark would otherwise become part of the first line's text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return;
    QStringList rows = text.split(QLatin1Char('\n'));
    // A final newline leaves an empty last row; dropping it makes "a=1\n" one line rather than
    // two.
    if (rows.last().isEmpty())
        rows.removeLast();
    for (QString& row : rows) {
        if (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        TLine line;
        line.Text = row;
        const QString trimmed = row.trimmed();
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        // The section test comes first, so "[a=b]" is a section; for "[ Main ] ;x" the name is
        // "Main".
        if (trimmed.startsWith(QLatin1Char('[')) && close > 0) {
            line.Kind = TLineKind::Section;
            line.Name = trimmed.mid(1, close - 1).trimmed();
        } else if (equals > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.Kind = TLineKind::Key;
            line.Name = trimmed.left(equals).trimmed();
            line.Value = trimmed.mid(equals + 1).trimmed();
        }
        Lines.append(line);
    }
}

QByteArray TClassicIniFile::Serialize() const {
    QByteArray bytes;
    for (const TLine& line : Lines) {
        bytes += line.Text.toUtf8();
        // Every line ends in CRLF whatever the input used, and no byte order mark is written back.
        bytes += "\r\n";
    }
    return bytes;
}

bool TClassicIniFile::Load(const QString& fileName) {
    // Cleared first, so a file that cannot be opened leaves no lines behind.
    Lines.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Parse(file.readAll());
    return true;
}

bool TClassicIniFile::Save(const QString& fileName) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Serialize();
    // A short write cancels the save, leaving any existing file at fileName as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qsizetype TClassicIniFile::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (Lines[i].Kind == TLineKind::Section && SameName(Lines[i].Name, section))
            return i;
    }
    return -1;
}

qsizetype TClassicIniFile::FindKey(qsizetype sectionIndex, const QString& key) const {
    // The key search stops at the next section header, so keys of later sections never match.
    for (qsizetype i = sectionIndex + 1; i < Lines.size() && Lines[i].Kind != TLineKind::Section; ++i) {
        if (Lines[i].Kind == TLineKind::Key && SameName(Lines[i].Name, key))
            return i;
    }
    return -1;
}

QString TClassicIniFile::ReadString(const QString& section, const QString& key,
                                    const QString& defaultValue) const {
    const qsizetype sectionIndex = FindSection(section);
    if (sectionIndex < 0)
        return defaultValue;
    const qsizetype keyIndex = FindKey(sectionIndex, key);
    // A key present with an empty value yields the empty string, not defaultValue.
    return keyIndex < 0 ? defaultValue : Lines[keyIndex].Value;
}

int TClassicIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // Anything that is not a decimal integer, such as an empty value or "0x10", yields
    // defaultValue.
    const int value = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TClassicIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    // Refuses names and values that Parse would not read back as the same section and key, such as
    // a ']' in the section name or a key beginning with ';'.
    if (sectionName.isEmpty() || keyName.isEmpty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || sectionName.contains(QLatin1Char(']')) || keyName.contains(QLatin1Char('=')) ||
        keyName.startsWith(QLatin1Char('[')) || keyName.startsWith(QLatin1Char(';')))
        return false;

    TLine keyLine;
    keyLine.Kind = TLineKind::Key;
    keyLine.Name = keyName;
    // Trimmed because Parse trims values, so a reload gives the same value.
    keyLine.Value = value.trimmed();
    keyLine.Text = keyName + QLatin1Char('=') + keyLine.Value;

    qsizetype sectionIndex = FindSection(sectionName);
    // A missing section is appended at the end of the file together with its first key.
    if (sectionIndex < 0) {
        TLine sectionLine;
        sectionLine.Kind = TLineKind::Section;
        sectionLine.Name = sectionName;
        sectionLine.Text = QLatin1Char('[') + sectionName + QLatin1Char(']');
        Lines.append(sectionLine);
        Lines.append(keyLine);
        return true;
    }
    const qsizetype keyIndex = FindKey(sectionIndex, keyName);
    if (keyIndex >= 0) {
        // Keep the key's spelling as it stands in the file.
        keyLine.Name = Lines[keyIndex].Name;
        keyLine.Text = keyLine.Name + QLatin1Char('=') + keyLine.Value;
        Lines[keyIndex] = keyLine;
        return true;
    }
    // After the section's last key (or its header), ahead of blank lines before the next section.
    qsizetype insertAt = sectionIndex + 1;
    // For "[S]", "a=1", a blank line, "[T]" the new key goes in at index 2, ahead of the blank
    // line.
    for (qsizetype i = sectionIndex + 1; i < Lines.size() && Lines[i].Kind != TLineKind::Section; ++i) {
        if (Lines[i].Kind == TLineKind::Key)
            insertAt = i + 1;
    }
    Lines.insert(insertAt, keyLine);
    return true;
}

bool TClassicIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}
