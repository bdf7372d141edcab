/*
 * Checks how the overlay server settings are read from and written to the XML settings document.
 * Written values read back, the access token is never written to or read from a file, out-of-range
 * values fall back to their defaults, and new tokens are well formed and differ from each other.
 * ReadSection wraps the given entries in an OverlayServer section of an EnvironmentalSetting
 * document and reads them the way the settings are read.
 */
#include "core/overlayserversetting.h"
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"

#include <gtest/gtest.h>

namespace {

// Each entry is an OverlayServer element whose Name attribute names the key and whose text is the
// value.
TOverlayServerSetting ReadSection(const QByteArray& keys) {
    const std::optional<QDomDocument> document = SettingsDocument::Parse(
        "<EnvironmentalSetting><OverlayServer>" + keys + "</OverlayServer></EnvironmentalSetting>");
    // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(document.has_value());
    return OverlayServerSetting::Read(TXmlIniFile(document->documentElement()));
}

TEST(OverlayServerSetting, WrittenValuesReadBack) {
    TOverlayServerSetting setting;
    setting.Enabled = true;
    setting.Port = 51234;
    setting.ListenAddress = TOverlayListenAddress::LocalNetwork;
    // A fresh token lets the test search the written document for its exact text.
    setting.AccessToken = OverlayServerSetting::NewAccessToken();
    QDomDocument document = SettingsDocument::Create(QStringLiteral("EnvironmentalSetting"));
    TXmlIniFile ini(document.documentElement());
    OverlayServerSetting::Write(ini, setting);
    // Everything but the token comes back; the token, a secret, never reaches the file.
    EXPECT_FALSE(document.toString().contains(setting.AccessToken));
    EXPECT_FALSE(document.toString().contains(QStringLiteral("AccessToken")));
    TOverlayServerSetting expected = setting;
    // The read-back token is expected empty, because it is neither written nor read.
    expected.AccessToken.clear();
    EXPECT_EQ(OverlayServerSetting::Read(TXmlIniFile(document.documentElement())), expected);
}

// A token left in a file by an earlier version is not taken up.
TEST(OverlayServerSetting, StoredTokenIsIgnored) {
    const QString stored = OverlayServerSetting::NewAccessToken();
    const TOverlayServerSetting read =
        ReadSection("<OverlayServer Name=\"AccessToken\">" + stored.toUtf8() + "</OverlayServer>");
    EXPECT_TRUE(read.AccessToken.isEmpty());
}

TEST(OverlayServerSetting, OutOfRangeValuesReadAsDefaults) {
    const TOverlayServerSetting read =
        ReadSection("<OverlayServer Name=\"Port\">80</OverlayServer>"
                    "<OverlayServer Name=\"ListenAddress\">7</OverlayServer>"
                    "<OverlayServer Name=\"AccessToken\">short</OverlayServer>");
    EXPECT_EQ(read.Port, OverlayServerSetting::DefaultPort);
    EXPECT_EQ(read.ListenAddress, TOverlayListenAddress::LocalOnly);
    EXPECT_TRUE(read.AccessToken.isEmpty());
    EXPECT_FALSE(read.Enabled);
}

TEST(OverlayServerSetting, NewTokensAreWellFormedAndDiffer) {
    const QString first = OverlayServerSetting::NewAccessToken();
    const QString second = OverlayServerSetting::NewAccessToken();
    EXPECT_TRUE(OverlayServerSetting::IsWellFormedAccessToken(first)) << first.toStdString();
    EXPECT_NE(first, second);
    // A token that differs only in letter case must be rejected, so the accepted form is
    // case-sensitive.
    EXPECT_FALSE(OverlayServerSetting::IsWellFormedAccessToken(first.toUpper()));

    TOverlayServerSetting setting;
    // EnsureAccessToken fills an empty token and keeps one already present, as the second call
    // shows.
    OverlayServerSetting::EnsureAccessToken(setting);
    EXPECT_TRUE(OverlayServerSetting::IsWellFormedAccessToken(setting.AccessToken));
    const QString kept = setting.AccessToken;
    OverlayServerSetting::EnsureAccessToken(setting);
    EXPECT_EQ(setting.AccessToken, kept);
}

} // namespace
