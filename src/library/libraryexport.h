#pragma once

#include "library/librarystore.h"

#include <QByteArray>
#include <QJsonArray>

#include <vector>

// The library's sessions and summaries as JSON and CSV, as the command line writes them.
namespace LibraryExport {

enum class TCsvEncoding { Utf8, Cp932 };

QJsonArray SessionsJson(const std::vector<TLibrarySession>& sessions);
QJsonArray GroupsJson(const std::vector<TLibraryGroup>& groups);
// A header line and one line per session with the columns of SessionsJson (the bonus counts as
// bonus1 to bonus6), RFC 4180: CR LF line ends, a cell quoted when it holds a comma, a quote or a
// line break, quotes doubled. An absent value is an empty cell.
QByteArray SessionsCsv(const std::vector<TLibrarySession>& sessions, TCsvEncoding encoding);

} // namespace LibraryExport
