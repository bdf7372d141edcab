/*
 * Tests the environmental settings in two layers. The first layer is the XML form, covering which
 * keys Write emits and in what order, the defaults taken for missing keys, the standby key that
 * Read ignores, and how the backup cycle choice maps to a timer interval. The second layer is the
 * settings form. The fixture builds it with hooks that record every call into its own fields. Each
 * form test then calls ChangeSetting, as a first apply or with one tab visible, and checks which
 * hooks fired, with what values, and what the status line shows.
 */
#include "core/appfolders.h"
#include "core/environmentalsetting.h"
#include "core/settingsdocument.h"
#include "core/ui/formenvironmentalsetting.h"
#include "core/ui/overlaysettingpage.h"
#include "core/xmlinifile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Parses the bytes as a settings document and reads the setting from its root element, so a
// literal XML text can be compared with a TEnvironmentalSetting.
TEnvironmentalSetting ReadText(const QByteArray& xml) {
    const std::optional<QDomDocument> document = SettingsDocument::Parse(xml);
    EXPECT_TRUE(document.has_value());
    return EnvironmentalSetting::Read(TXmlIniFile(document->documentElement()));
}

// Only three fields differ from a default setting, so every other value in the expected text is a
// default as Write emits it. The text also fixes the order of the groups and of the keys within
// each group. The last check reads the same text back, making this a round trip.
TEST(EnvironmentalSetting, WritesEveryKeyInItsOrder) {
    TEnvironmentalSetting setting;
    setting.workLoadingOnStartup_MachineConfig = QStringLiteral("demo/a.rlbkmc");
    setting.workDataAutoBackupCycle = 4;
    setting.workMachineConfigUploaderAddress = QStringLiteral("https://example.org/configs");
    QDomDocument document = SettingsDocument::Create(EnvironmentalSetting::RootTag);
    TXmlIniFile ini(document.documentElement());
    EnvironmentalSetting::Write(ini, setting);
    // Serialize writes CRLF line ends and indents two spaces per level. Each group holds child
    // elements with the group's own tag name, told apart by their Name attribute.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<EnvironmentalSetting>\r\n"
        "  <System>\r\n"
        "    <System Name=\"Restriction_Stanby\">True</System>\r\n"
        "    <System Name=\"Restriction_ScreenSaver\">True</System>\r\n"
        "  </System>\r\n"
        "  <VersionCheck>\r\n"
        "    <VersionCheck Name=\"VersionCheck_OnStarting\">True</VersionCheck>\r\n"
        "  </VersionCheck>\r\n"
        "  <LoadingOnStartup>\r\n"
        "    <LoadingOnStartup Name=\"LayoutFile\"></LoadingOnStartup>\r\n"
        "    <LoadingOnStartup Name=\"MachineConfig\">demo/a.rlbkmc</LoadingOnStartup>\r\n"
        "    <LoadingOnStartup Name=\"LoadWithStartDataCapture\">False</LoadingOnStartup>\r\n"
        "    <LoadingOnStartup Name=\"ShowDataLogFileManager\">False</LoadingOnStartup>\r\n"
        "  </LoadingOnStartup>\r\n"
        "  <CaptureDeviceList>\r\n"
        "    <CaptureDeviceList Name=\"DeviceListOpenEveryTime\">False</CaptureDeviceList>\r\n"
        "    <CaptureDeviceList Name=\"AddDeviceIDToMainFormCaption\">False</CaptureDeviceList>\r\n"
        "  </CaptureDeviceList>\r\n"
        "  <DataAutoBackup>\r\n"
        "    <DataAutoBackup Name=\"Enabled\">True</DataAutoBackup>\r\n"
        "    <DataAutoBackup Name=\"Cycle\">4</DataAutoBackup>\r\n"
        "  </DataAutoBackup>\r\n"
        "  <UseDataLogSavedFormPos>\r\n"
        "    <UseDataLogSavedFormPos Name=\"Enabled\">False</UseDataLogSavedFormPos>\r\n"
        "  </UseDataLogSavedFormPos>\r\n"
        "  <MachineConfigEditor>\r\n"
        "    <MachineConfigEditor "
        "Name=\"UploaderAddress\">https://example.org/configs</MachineConfigEditor>\r\n"
        "  </MachineConfigEditor>\r\n"
        "  <OverlayServer>\r\n"
        "    <OverlayServer Name=\"Enabled\">False</OverlayServer>\r\n"
        "    <OverlayServer Name=\"Port\">50080</OverlayServer>\r\n"
        "    <OverlayServer Name=\"ListenAddress\">0</OverlayServer>\r\n"
        "  </OverlayServer>\r\n"
        "</EnvironmentalSetting>\r\n";
    EXPECT_EQ(SettingsDocument::Serialize(document), expected);
    EXPECT_EQ(ReadText(expected), setting);
}

// The only key present sets the standby restriction to False, yet the result equals a default
// setting. Every missing key therefore takes its default, and Restriction_Stanby is not read back,
// although Write emits it as True.
TEST(EnvironmentalSetting, MissingKeysTakeTheirDefaultsAndStandbyIsNeverRead) {
    const TEnvironmentalSetting read = ReadText("<EnvironmentalSetting><System>"
                                                "<System Name=\"Restriction_Stanby\">False</System>"
                                                "</System></EnvironmentalSetting>");
    EXPECT_EQ(read, TEnvironmentalSetting());
}

// Choices 0 to 5 map to millisecond intervals that are not in ascending order; for example, choice
// 0 gives 60000 and choice 3 gives 15000. Any choice outside 0..5, including -1, gives no
// interval.
TEST(EnvironmentalSetting, BackupCycleChoices) {
    const std::pair<int, std::optional<int>> cases[] = {
        {0, 60000}, {1, 180000},       {2, 300000},       {3, 15000},        {4, 30000},
        {5, 45000}, {6, std::nullopt}, {7, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [choice, interval] : cases)
        EXPECT_EQ(EnvironmentalSetting::BackupIntervalMs(choice), interval) << "choice " << choice;
}

// Each test gets a fresh temporary application folder, and the remaining fields record what the
// form passes to its hooks.
class EnvironmentalSettingFormTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    // Declared after Dir because it is built from Dir.path(), and members are initialised in
    // declaration order.
    TAppFolders Folders{Dir.path()};
    // The hook reads this field on every call, so a test can change it between two calls into the
    // form.
    bool CaptureRunning = false;
    int BackupCalls = 0;
    bool BackupEnabled = false;
    // Stays nullopt until ApplyBackupTimer runs, and also records nullopt when that is what the
    // form passes.
    std::optional<int> BackupInterval;
    std::optional<bool> DisplayRequired;
    std::optional<bool> UseSavedFormPos;
    // One entry per overlay apply, so tests count applies by the vector's size.
    std::vector<TOverlayServerSetting> OverlayApplied;
    // Returned by the overlay hook; the form shows this text in its status line after the apply.
    QString OverlayResult;

    // Every lambda captures this, so the form built from these hooks must not outlive the fixture.
    TForm_EnvironmentalSetting::THooks Hooks() {
        TForm_EnvironmentalSetting::THooks hooks;
        hooks.CaptureRunning = [this] { return CaptureRunning; };
        hooks.ApplyBackupTimer = [this](bool enabled, std::optional<int> interval) {
            ++BackupCalls;
            BackupEnabled = enabled;
            BackupInterval = interval;
        };
        hooks.ApplyDisplayRestriction = [this](bool required) { DisplayRequired = required; };
        hooks.ApplyUseDataLogSavedFormPos = [this](bool use) { UseSavedFormPos = use; };
        hooks.ApplyOverlayServer = [this](const TOverlayServerSetting& setting) {
            OverlayApplied.push_back(setting);
            return OverlayResult;
        };
        return hooks;
    }
};

// The first apply takes every tab at once. The backup timer is set once with 300000 ms, the
// interval that only choice 2 maps to, and display restriction is applied as required. The status
// line stays empty.
TEST_F(EnvironmentalSettingFormTest, FirstApplyAppliesEveryTabAndLeavesTheStatusEmpty) {
    TForm_EnvironmentalSetting form(Folders, Hooks());
    form.ChangeSetting(true);
    EXPECT_EQ(BackupCalls, 1);
    EXPECT_EQ(BackupInterval, 300000);
    EXPECT_EQ(DisplayRequired, true);
    EXPECT_TRUE(form.StatusLine()->text().isEmpty());
}

// Cycle 7 has no entry in the combo box, so the box shows no selection. Applying the Capture tab
// keeps 7 in the setting instead of taking the box's empty choice, and it passes no interval to
// the timer hook.
TEST_F(EnvironmentalSettingFormTest, AnUnknownCycleIsKeptAndChangesNoInterval) {
    TForm_EnvironmentalSetting form(Folders, Hooks());
    TEnvironmentalSetting setting;
    setting.workDataAutoBackupCycle = 7;
    form.SetSetting(setting);
    EXPECT_EQ(form.BackupCycleBox()->currentIndex(), -1);
    form.Tabs()->setCurrentIndex(static_cast<int>(TForm_EnvironmentalSetting::TTab::Capture));
    form.ChangeSetting(false);
    EXPECT_EQ(form.Setting().workDataAutoBackupCycle, 7);
    EXPECT_EQ(BackupInterval, std::nullopt);
    EXPECT_TRUE(form.StatusLine()->text().endsWith(QStringLiteral("データ取得設定を更新しました。")));
}

// With the System tab visible, the backup box on the Capture tab is not read. The setting keeps
// backup enabled and the timer hook is never called.
TEST_F(EnvironmentalSettingFormTest, ApplyTakesOnlyTheVisibleTab) {
    TForm_EnvironmentalSetting form(Folders, Hooks());
    form.Tabs()->setCurrentIndex(static_cast<int>(TForm_EnvironmentalSetting::TTab::System));
    form.BackupEnabledBox()->setChecked(false); // on another tab: not applied yet
    form.ChangeSetting(false);
    EXPECT_TRUE(form.Setting().workDataAutoBackupEnabled);
    EXPECT_EQ(BackupCalls, 0);
    EXPECT_TRUE(form.StatusLine()->text().endsWith(QStringLiteral("システム設定を更新しました。")));
}

// ReflectSettings asks the CaptureRunning hook each time it runs, and enables the backup group
// only while capture is not running.
TEST_F(EnvironmentalSettingFormTest, BackupGroupIsDisabledWhileCapturing) {
    TForm_EnvironmentalSetting form(Folders, Hooks());
    CaptureRunning = true;
    form.ReflectSettings();
    EXPECT_FALSE(form.BackupGroupBox()->isEnabled());
    CaptureRunning = false;
    form.ReflectSettings();
    EXPECT_TRUE(form.BackupGroupBox()->isEnabled());
}

// The window position switch reaches the data log loads when it is applied, not at the next start.
TEST_F(EnvironmentalSettingFormTest, FormPositionSwitchAppliesAtOnce) {
    // The first apply already passes the default, false, to the hook. Applying the FormPosition
    // tab later passes the new value at once and also stores it in the setting.
    TForm_EnvironmentalSetting form(Folders, Hooks());
    form.ChangeSetting(true);
    EXPECT_EQ(UseSavedFormPos, false);
    form.Tabs()->setCurrentIndex(static_cast<int>(TForm_EnvironmentalSetting::TTab::FormPosition));
    form.UseSavedFormPosBox()->setChecked(true);
    form.ChangeSetting(false);
    EXPECT_EQ(UseSavedFormPos, true);
    EXPECT_TRUE(form.Setting().workUseDataLogSavedFormPos);
}

// The uploader address has no default: the editor's entry stays disabled until one is given.
TEST_F(EnvironmentalSettingFormTest, UploaderAddressIsAppliedWithTheSystemTab) {
    // The setting starts with no address. Applying the System tab trims the surrounding spaces
    // before storing the address.
    TForm_EnvironmentalSetting form(Folders, Hooks());
    EXPECT_TRUE(form.Setting().workMachineConfigUploaderAddress.isEmpty());
    form.Tabs()->setCurrentIndex(static_cast<int>(TForm_EnvironmentalSetting::TTab::System));
    form.UploaderAddressBox()->setText(QStringLiteral("  https://example.org/configs "));
    form.ChangeSetting(false);
    EXPECT_EQ(form.Setting().workMachineConfigUploaderAddress, QStringLiteral("https://example.org/configs"));
}

// The overlay tab: its values reach the server when applied, a token exists from the first apply
// on (and is kept), and the page address carries the token only when the network is chosen.
TEST_F(EnvironmentalSettingFormTest, OverlayTabAppliesTheServerAndShowsTheAddress) {
    // The first apply sends the overlay setting exactly once, still disabled, and a well-formed
    // token exists by then.
    TForm_EnvironmentalSetting form(Folders, Hooks());
    form.ChangeSetting(true);
    ASSERT_EQ(OverlayApplied.size(), 1U);
    EXPECT_FALSE(OverlayApplied[0].Enabled);
    const QString token = form.Setting().workOverlayServer.AccessToken;
    EXPECT_TRUE(OverlayServerSetting::IsWellFormedAccessToken(token));

    TFrame_OverlayServerSetting& page = *form.OverlayPage();
    form.Tabs()->setCurrentIndex(static_cast<int>(TForm_EnvironmentalSetting::TTab::Overlay));
    // With the default values (disabled, port 50080 and listen address 0, as the written text
    // shows), the page address is the loopback one without a token.
    EXPECT_EQ(page.PageAddressField()->text(), QStringLiteral("http://127.0.0.1:50080/"));
    EXPECT_FALSE(page.NewTokenButton()->isEnabled());
    // The address field follows the page's edits before any apply. Choosing port 50090 and
    // LocalNetwork gives an address ending in that port followed by the token query.
    page.EnabledBox()->setChecked(true);
    page.PortBox()->setValue(50090);
    page.AddressBox()->setCurrentIndex(static_cast<int>(TOverlayListenAddress::LocalNetwork));
    EXPECT_TRUE(page.PageAddressField()->text().endsWith(QStringLiteral(":50090/?token=") + token))
        << page.PageAddressField()->text().toStdString();

    // Set before the apply so that the hook returns this text and the form shows it.
    OverlayResult = QStringLiteral("ポート 50090 は使用中です");
    form.ChangeSetting(false);
    // The second apply carries the page's values together with the unchanged token, and the form
    // stores exactly what it sent.
    ASSERT_EQ(OverlayApplied.size(), 2U);
    EXPECT_TRUE(OverlayApplied[1].Enabled);
    EXPECT_EQ(OverlayApplied[1].Port, 50090);
    EXPECT_EQ(OverlayApplied[1].ListenAddress, TOverlayListenAddress::LocalNetwork);
    EXPECT_EQ(OverlayApplied[1].AccessToken, token);
    EXPECT_EQ(form.Setting().workOverlayServer, OverlayApplied[1]);
    // What the server reports (a port in use) is what the status line shows.
    EXPECT_TRUE(form.StatusLine()->text().endsWith(OverlayResult));

    // A new token changes the page address at once, while the stored setting keeps the old token.
    page.NewTokenButton()->click();
    EXPECT_FALSE(page.PageAddressField()->text().contains(token));
    EXPECT_EQ(form.Setting().workOverlayServer.AccessToken, token); // until it is applied
}

} // namespace
