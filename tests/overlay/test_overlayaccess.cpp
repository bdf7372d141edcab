/*
 * Checks the overlay access decisions. OverlayTokensEqual must match only byte-identical tokens.
 * CheckOverlayAccess must allow or forbid a request from its URL, Host value and Origin value,
 * under a rule that either admits loopback hosts only or requires a token. Each parameter case
 * builds its own rule, so the cases share no state.
 */
#include "overlay/overlayaccess.h"

#include <gtest/gtest.h>

namespace {

// Only equal bytes of equal length match: a changed last byte, a one-byte-short prefix, one extra
// byte and an empty token all fail.
TEST(OverlayTokensEqual, OnlyTheSameBytesMatch) {
    const QByteArray token = "0123456789abcdef0123456789abcdef";
    EXPECT_TRUE(OverlayTokensEqual(token, token));
    EXPECT_FALSE(OverlayTokensEqual("0123456789abcdef0123456789abcdee", token));
    EXPECT_FALSE(OverlayTokensEqual("0123456789abcdef0123456789abcde", token)); // a prefix
    EXPECT_FALSE(OverlayTokensEqual(token + "0", token));                       // longer
    EXPECT_FALSE(OverlayTokensEqual({}, token));
    // A NUL cannot stand in for a missing byte.
    EXPECT_FALSE(OverlayTokensEqual(QByteArray("0123456789abcdef0123456789abcde") + '\0', token));
}

// One request and the expected decision; Token is the rule's token, and an empty Origin is allowed
// in cases where a foreign one is refused.
struct TAccessCase {
    const char* Name;
    bool Loopback;
    const char* Token;
    const char* Url;
    const char* Host;
    const char* Origin;
    TOverlayAccess Expected;
};

class OverlayAccessCases : public ::testing::TestWithParam<TAccessCase> {};

TEST_P(OverlayAccessCases, Decides) {
    const TAccessCase& c = GetParam();
    TOverlayAccessRule rule;
    rule.LoopbackHostOnly = c.Loopback;
    rule.Token = c.Token;
    // Every Host in the table uses port 50080 to match this rule port; the 8080 case shows that
    // another port is refused.
    rule.Port = 50080;
    EXPECT_EQ(CheckOverlayAccess(rule, QUrl(QString::fromLatin1(c.Url)), c.Host, c.Origin), c.Expected);
}

constexpr auto Allowed = TOverlayAccess::Allowed;
constexpr auto Forbidden = TOverlayAccess::Forbidden;
const char* const Token = "00112233445566778899aabbccddeeff";

INSTANTIATE_TEST_SUITE_P(
    Rules, OverlayAccessCases,
    ::testing::Values(
        TAccessCase{"LoopbackByAddress", true, "", "/", "127.0.0.1:50080", "", Allowed},
        TAccessCase{"LoopbackByName", true, "", "/api/state", "localhost:50080", "", Allowed},
        TAccessCase{"LoopbackIpv6", true, "", "/", "[::1]:50080", "", Allowed},
        TAccessCase{"LoopbackOtherName", true, "", "/", "evil.example:50080", "", Forbidden},
        TAccessCase{"LoopbackOtherPort", true, "", "/", "127.0.0.1:8080", "", Forbidden},
        TAccessCase{"LoopbackNoHost", true, "", "/", "", "", Forbidden},
        TAccessCase{"LoopbackOwnOrigin", true, "", "/ws", "127.0.0.1:50080", "http://127.0.0.1:50080",
                    Allowed},
        TAccessCase{"LoopbackForeignOrigin", true, "", "/ws", "127.0.0.1:50080", "http://evil.example",
                    Forbidden},
        TAccessCase{"LoopbackNullOrigin", true, "", "/ws", "127.0.0.1:50080", "null", Forbidden},
        TAccessCase{"NetworkWithToken", false, Token, "/?token=00112233445566778899aabbccddeeff",
                    "192.168.1.20:50080", "", Allowed},
        TAccessCase{"NetworkWithoutToken", false, Token, "/", "192.168.1.20:50080", "", Forbidden},
        TAccessCase{"NetworkWrongToken", false, Token, "/?token=00112233445566778899aabbccddeefe",
                    "192.168.1.20:50080", "", Forbidden},
        TAccessCase{"NetworkTokenOfOtherName", false, Token, "/?key=00112233445566778899aabbccddeeff",
                    "192.168.1.20:50080", "", Forbidden},
        TAccessCase{"NetworkOwnOrigin", false, Token, "/ws?token=00112233445566778899aabbccddeeff",
                    "192.168.1.20:50080", "http://192.168.1.20:50080", Allowed},
        TAccessCase{"NetworkForeignOriginWithToken", false, Token,
                    "/ws?token=00112233445566778899aabbccddeeff", "192.168.1.20:50080", "http://evil.example",
                    Forbidden}),
    [](const ::testing::TestParamInfo<TAccessCase>& info) { return std::string(info.param.Name); });

} // namespace
