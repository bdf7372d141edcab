#pragma once

#include <QByteArray>
#include <QString>

// The small text members: UTF-8 with a byte-order mark, lines ended CR LF.
namespace DataLogTextMember {

// "AppVersion": the program version line, written for information only.
QByteArray AppVersion();
// "GamesLogFileMemo.data": the memo, then CR LF.
QByteArray FileMemo(const QString& memo);
// The file memo as ReadDataLogFileMemo returns it: every line followed by CR LF.
QString DecodeFileMemo(const QByteArray& bytes);
// UTF-8 with a byte-order mark.
QByteArray Utf8WithBom(const QString& text);

} // namespace DataLogTextMember
