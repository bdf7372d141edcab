/*
 * Holds the naming and decision rules for setting device folders aside, without touching the file
 * system. Callers pass in folder names, the state file's text and the current time.
 */
#include "datalog/autobackupsetaside.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace AutoBackupSetAside {

namespace {
const QByteArray UnsavedKey = QByteArrayLiteral("UnsavedPlay=");
const QByteArray TrueText = QByteArrayLiteral("True");
const QByteArray FalseText = QByteArrayLiteral("False");
const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmss");

// The pattern is anchored at both ends and the folder name is escaped. So "D.previous-<time>" and
// "D.previous-<time>_2" match, but a longer name or another device's folder does not.
QRegularExpression SetAsidePattern(const QString& deviceFolderName) {
    return QRegularExpression(QStringLiteral("\\A") + QRegularExpression::escape(deviceFolderName + Infix) +
                              QStringLiteral("(\\d{8}-\\d{6})(?:_(\\d{1,9}))?\\z"));
}
} // namespace

QByteArray StateText(bool unsavedPlay) {
    return UnsavedKey + (unsavedPlay ? TrueText : FalseText) + QByteArrayLiteral("\r\n");
}

bool MustSetAside(bool holdsInformation, const std::optional<QByteArray>& stateText) {
    if (!holdsInformation)
        return false;
    if (!stateText)
        return true;
    // Lines are trimmed, so CR LF works. The first UnsavedPlay line decides, and only the exact
    // value "False" lets the folder be emptied; "false", or no such line, keeps it.
    for (QByteArray line : stateText->split('\n')) {
        line = line.trimmed();
        if (line.startsWith(UnsavedKey))
            return line.mid(UnsavedKey.size()) != FalseText;
    }
    return true;
}

QString SetAsideName(const QString& deviceFolderName, const QDateTime& now, const QStringList& taken) {
    const QString base = deviceFolderName + Infix + now.toString(TimeFormat);
    QString name = base;
    // Tries _1, _2 and so on until the name is not in taken; the comparison is case-sensitive.
    for (int n = 1; taken.contains(name); ++n)
        name = base + QStringLiteral("_%1").arg(n);
    return name;
}

bool IsSetAsideNameOf(const QString& name, const QString& deviceFolderName) {
    return SetAsidePattern(deviceFolderName).match(name).hasMatch();
}

QStringList NamesToRemove(const QStringList& names, const QString& deviceFolderName) {
    // Oldest first: by the time in the name, then by the number that tells apart folders moved
    // aside within one second.
    std::vector<std::pair<std::pair<QString, int>, QString>> folders;
    const QRegularExpression pattern = SetAsidePattern(deviceFolderName);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        // A name with no suffix reads as 0, so it sorts before its _1. Suffixes compare as
        // integers, so _2 sorts before _10. The fixed-width time text sorts in time order.
        if (match.hasMatch())
            folders.push_back({{match.captured(1), match.captured(2).toInt()}, name});
    }
    std::sort(folders.begin(), folders.end());
    QStringList remove;
    // With five matches the first two are returned. Writing i + KeptPerDeviceFolder keeps the
    // unsigned comparison from wrapping when there are fewer than three.
    for (std::size_t i = 0; i + KeptPerDeviceFolder < folders.size(); ++i)
        remove.append(folders[i].second);
    return remove;
}

} // namespace AutoBackupSetAside
