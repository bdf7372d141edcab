/*
 * Turns library sessions and groups into JSON arrays, and sessions into CSV bytes. SessionJson is
 * the single source of field values. SessionsCsv builds each row by looking up the CsvKeys in that
 * object, spreading array values over several cells and turning each value into text with
 * CellText. Absent optional values become JSON null and empty CSV cells. EncodeCell then quotes
 * and encodes the cell text for the chosen encoding.
 */
#include "library/libraryexport.h"

#include "datalog/csvexport.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

template <typename T> QJsonValue OrNull(const std::optional<T>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// An invalid time, such as an unset one, becomes null rather than an empty string.
QJsonValue TimeOrNull(const QDateTime& time) {
    return time.isValid() ? QJsonValue(time.toString(TimeFormat)) : QJsonValue(QJsonValue::Null);
}

QJsonObject SessionJson(const TLibrarySession& s) {
    QJsonArray bonus;
    for (const std::int64_t count : s.Bonus)
        bonus.append(static_cast<qint64>(count));
    QJsonArray combined;
    for (const std::optional<double>& ratio : s.CombinedRatios)
        combined.append(OrNull(ratio));
    // The yen fields exist only when a balance is attached; without one, all three yen keys are
    // null.
    const auto balance = [&](auto member) -> QJsonValue {
        return s.Balance ? QJsonValue(static_cast<qint64>(member(*s.Balance))) : QJsonValue(QJsonValue::Null);
    };
    // The three estimate keys are likewise null when no estimate is attached.
    const auto estimate = [&](auto member) -> QJsonValue {
        return s.Estimate ? QJsonValue(member(*s.Estimate)) : QJsonValue(QJsonValue::Null);
    };
    return QJsonObject{
        {QStringLiteral("file"), s.File},
        {QStringLiteral("machine"), s.Machine},
        {QStringLiteral("first_time"), TimeOrNull(s.FirstTime)},
        {QStringLiteral("last_time"), TimeOrNull(s.LastTime)},
        {QStringLiteral("complete"), s.Complete},
        {QStringLiteral("saved"), s.Saved},
        {QStringLiteral("all_starts"), static_cast<qint64>(s.AllStarts)},
        {QStringLiteral("total_games"), static_cast<qint64>(s.TotalGames)},
        {QStringLiteral("bonus"), bonus},
        {QStringLiteral("combined_ratios"), combined},
        {QStringLiteral("coins_in"), static_cast<qint64>(s.CoinsIn)},
        {QStringLiteral("coins_out"), static_cast<qint64>(s.CoinsOut)},
        {QStringLiteral("difference"), static_cast<qint64>(s.Difference)},
        {QStringLiteral("highest"), static_cast<qint64>(s.Highest)},
        {QStringLiteral("lowest"), static_cast<qint64>(s.Lowest)},
        {QStringLiteral("best_holding"), static_cast<qint64>(s.BestHolding)},
        {QStringLiteral("payout_ratio"), OrNull(s.PayoutRatio)},
        {QStringLiteral("investment_yen"), balance([](const TLibraryBalance& b) { return b.InvestmentYen; })},
        {QStringLiteral("return_yen"), balance([](const TLibraryBalance& b) { return b.ReturnYen; })},
        {QStringLiteral("balance_yen"), balance([](const TLibraryBalance& b) { return b.BalanceYen(); })},
        {QStringLiteral("likely_setting"),
         estimate([](const TLibraryEstimate& e) { return e.LikelySetting; })},
        {QStringLiteral("likely_setting_probability"),
         estimate([](const TLibraryEstimate& e) { return e.LikelySettingProbability; })},
        {QStringLiteral("expected_payout_ratio"),
         estimate([](const TLibraryEstimate& e) { return e.ExpectedPayoutRatio; })},
        {QStringLiteral("hall"), s.Hall},
        {QStringLiteral("machine_number"), s.MachineNumber},
        {QStringLiteral("memo"), s.Memo},
        {QStringLiteral("tags"), s.Tags},
        {QStringLiteral("player"), s.Player},
        {QStringLiteral("installation_id"), s.InstallationId},
    };
}

// The CSV columns: the JSON keys in this order, arrays spread over numbered columns.
const QStringList CsvKeys{
    QStringLiteral("file"),
    QStringLiteral("machine"),
    QStringLiteral("first_time"),
    QStringLiteral("last_time"),
    QStringLiteral("complete"),
    QStringLiteral("saved"),
    QStringLiteral("all_starts"),
    QStringLiteral("total_games"),
    QStringLiteral("bonus"),
    QStringLiteral("combined_ratios"),
    QStringLiteral("coins_in"),
    QStringLiteral("coins_out"),
    QStringLiteral("difference"),
    QStringLiteral("highest"),
    QStringLiteral("lowest"),
    QStringLiteral("best_holding"),
    QStringLiteral("payout_ratio"),
    QStringLiteral("investment_yen"),
    QStringLiteral("return_yen"),
    QStringLiteral("balance_yen"),
    QStringLiteral("likely_setting"),
    QStringLiteral("likely_setting_probability"),
    QStringLiteral("expected_payout_ratio"),
    QStringLiteral("hall"),
    QStringLiteral("machine_number"),
    QStringLiteral("memo"),
    QStringLiteral("tags"),
    QStringLiteral("player"),
};
// These set the header widths for the two array keys: bonus1 … bonus6, and combined_ratio1 and
// combined_ratio2.
constexpr int BonusColumns = 6;
constexpr int CombinedRatioColumns = 2;

QString CellText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // toInteger gives its default of 0 for a non-whole double, so the comparison fails and the
        // number branch prints the value. 0.0 compares equal and prints as 0.
        const qint64 whole = value.toInteger();
        return static_cast<double>(whole) == number ? QString::number(whole)
                                                    : QString::number(number, 'g', 15);
    }
    case QJsonValue::String:
        return value.toString();
    default:
        return {};
    }
}

QByteArray EncodeCell(const QString& text, LibraryExport::TCsvEncoding encoding) {
    // CP932 output goes entirely to CsvExport::EncodeCell; only the UTF-8 path does its own
    // quoting here.
    if (encoding == LibraryExport::TCsvEncoding::Cp932)
        return CsvExport::EncodeCell(text);
    QByteArray bytes = text.toUtf8();
    // A cell without a comma, quote, CR or LF is written bare. Otherwise its quotes are doubled
    // and the cell is wrapped in quotes, so a"b becomes "a""b".
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

void AppendLine(QByteArray& out, const QStringList& cells, LibraryExport::TCsvEncoding encoding) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += EncodeCell(cells[i], encoding);
    }
    // Every line, the header included, ends with CR LF.
    out += "\r\n";
}

} // namespace

// The array holds one object per session, in the order given.
QJsonArray LibraryExport::SessionsJson(const std::vector<TLibrarySession>& sessions) {
    QJsonArray array;
    for (const TLibrarySession& s : sessions)
        array.append(SessionJson(s));
    return array;
}

// The balance and the payout ratio are the only group fields that can be null; they become null
// when absent.
QJsonArray LibraryExport::GroupsJson(const std::vector<TLibraryGroup>& groups) {
    QJsonArray array;
    for (const TLibraryGroup& g : groups)
        array.append(QJsonObject{
            {QStringLiteral("key"), g.Key},
            {QStringLiteral("sessions"), static_cast<qint64>(g.Sessions)},
            {QStringLiteral("games"), static_cast<qint64>(g.Games)},
            {QStringLiteral("difference"), static_cast<qint64>(g.Difference)},
            {QStringLiteral("balance_yen"),
             g.BalanceYen ? QJsonValue(static_cast<qint64>(*g.BalanceYen)) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("wins"), static_cast<qint64>(g.Wins)},
            {QStringLiteral("payout_ratio"), OrNull(g.PayoutRatio())},
        });
    return array;
}

QByteArray LibraryExport::SessionsCsv(const std::vector<TLibrarySession>& sessions, TCsvEncoding encoding) {
    QStringList header;
    for (const QString& key : CsvKeys) {
        // bonus spreads over 6 columns and combined_ratios over 2; every other key is one column
        // named after itself. Keys missing from CsvKeys, such as installation_id, appear only in
        // the JSON.
        const int spread = key == QLatin1String("bonus")             ? BonusColumns
                           : key == QLatin1String("combined_ratios") ? CombinedRatioColumns
                                                                     : 0;
        if (spread == 0)
            header << key;
        // The stem is used only when spread is nonzero: bonus gives bonus1 … bonus6, and
        // combined_ratios gives combined_ratio1 and combined_ratio2.
        const QString stem = key == QLatin1String("bonus") ? key : QStringLiteral("combined_ratio");
        for (int i = 1; i <= spread; ++i)
            header << stem + QString::number(i);
    }
    QByteArray out;
    // The header goes through the same encoding as the data rows.
    AppendLine(out, header, encoding);
    for (const TLibrarySession& s : sessions) {
        // Each row reuses the JSON object, so the CSV cells hold the same values and null handling
        // as SessionsJson.
        const QJsonObject json = SessionJson(s);
        QStringList cells;
        for (const QString& key : CsvKeys) {
            const QJsonValue value = json.value(key);
            if (value.isArray()) {
                for (const QJsonValue& item : value.toArray())
                    cells << CellText(item);
            } else {
                cells << CellText(value);
            }
        }
        AppendLine(out, cells, encoding);
    }
    return out;
}
