/*
 * Checks the memo codec. Encode writes UTF-8 behind a byte-order mark with CRLF line ends and ends
 * each non-empty memo with a line break. Decode turns those bytes back into the memo, also accepts
 * text without the mark or with bare LF, and refuses bytes that are not UTF-8.
 */
#include "datalog/playmemotext.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayMemoText, RoundTripsWithBomAndCrLf) {
    struct TCase {
        QString Memo;
        QByteArray Bytes;
    } cases[] = {
        {QString(), "\xEF\xBB\xBF"},
        {QStringLiteral("設定6"), "\xEF\xBB\xBF\xE8\xA8\xAD\xE5\xAE\x9A"
                                  "6\r\n"},
        {QStringLiteral("a\nb"), "\xEF\xBB\xBF"
                                 "a\r\nb\r\n"},
        {QStringLiteral("a\n\nb"), "\xEF\xBB\xBF"
                                   "a\r\n\r\nb\r\n"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(PlayMemoText::Encode(c.Memo), c.Bytes) << c.Memo.toStdString();
        // Decode must give back exactly the memo Encode was given, so the trailing CRLF that
        // Encode adds is dropped again.
        EXPECT_EQ(PlayMemoText::Decode(c.Bytes), std::optional<QString>(c.Memo)) << c.Memo.toStdString();
    }
    // Files written elsewhere: no byte-order mark, LF only.
    EXPECT_EQ(PlayMemoText::Decode("x\ny"), std::optional<QString>(QStringLiteral("x\ny")));
}

TEST(PlayMemoText, NotUtf8IsRefused) {
    // "設定" in Shift-JIS is not valid UTF-8.
    EXPECT_EQ(PlayMemoText::Decode("\x90\xdd\x92\xe8"), std::nullopt);
    // A valid byte-order mark does not save a body that holds an invalid byte.
    EXPECT_EQ(PlayMemoText::Decode("\xEF\xBB\xBF"
                                   "ok\xff"),
              std::nullopt);
}

} // namespace
