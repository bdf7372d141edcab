/*
 * Checks how old INI-style machine config files convert into the new setting record, and tests the
 * old-file reader that conversion rests on. Each conversion case parses old text and builds the
 * start pages. It then fixes the bonus types and a pin assignment, checks that assignment, fills
 * the signal pages and takes the saved setting. The result is compared with the editor's reset
 * record plus the case's own edits. Other tests cover which old pins are offered, when the basic
 * page counts as complete, decoding by byte-order mark, case-insensitive first-match lookup, and
 * refusal of files over the size limit.
 */
#include "machineconfigtestsupport.h"

#include "machineconfig/machineconfigconverter.h"
#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/machineconfigtables.h"
#include "machineconfig/oldmachineconfigfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace MachineConfigTest;

namespace {

// Positions in the old pin list, used both in assignments and as indexes into old.Pins; the order
// is PIN3, PIN4, PIN5, PIN7, not the pin numbers.
constexpr int P3 = 0; // positions in the old pin list
constexpr int P4 = 1;
constexpr int P5 = 2;
constexpr int P7 = 3;
// A signal type assigned None takes no old pin, and the expected record then shows upiNotUsed for
// it.
constexpr int None = ConvertPinNotUsed;

// The saved record of a conversion with bonus types BIG, REG, ART, SIN for old counters 1 to 4.
TXMLMachineConfigSetting Convert(const QString& OldText, std::array<int, 3> Assignment) {
    // The prepended UTF-8 byte-order mark makes the reader decode the text as UTF-8 rather than
    // code page 932, so the Japanese literals in the cases arrive intact.
    const TOldMachineConfig old = ParseOldMachineConfig(OldText.toUtf8().prepend("\xEF\xBB\xBF"));
    TConvertPages pages = ConvertStartPages(old);
    // Fills all four bonus types, which the basic page needs before it counts as complete.
    pages.Basic.BonusType = {btiBIG, btiREG, btiART, btiSIN};
    pages.PinAssignment = Assignment;
    // Every case's assignment must pass the converter's own check first, so a failure here points
    // at the case rather than at the conversion.
    EXPECT_EQ(ConvertCheckPinAssignment(old, Assignment), TConvertPinCheck::cpcOk);
    // Runs after the assignment is stored in pages, which it receives along with the old config.
    ConvertFillSignalPages(old, pages);
    return ConvertSavedSetting(pages);
}

// What a conversion starts from: the editor's reset with the basic page's initial values (old
// captions, the chosen bonus types, ratio base 0, the old ratios switched on, combined ratio 1
// over the old counters summed in the old file).
TXMLMachineConfigSetting ExpectedBase() {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    const std::array<std::int32_t, 4> types{btiBIG, btiREG, btiART, btiSIN};
    // Six counters: the first four take a default caption and the chosen types, and all six start
    // outside the summed ratio.
    for (std::size_t k = 0; k < 6; ++k) {
        TBonusCounterType& c = s.BonusCounter.CounterSetting[k];
        if (k < 4) {
            // Full-width digits one to four; for k = 2 this gives u'１' + 2, the third counter's
            // caption.
            c.CounterCaption = QStringLiteral("カウンタ%1").arg(QChar(static_cast<char16_t>(u'１' + k)));
            c.CounterContentTypeIndex = types[k];
        }
        c.BonusRatioCalc1AddingUpItem = false;
    }
    for (TRatioSettingItem& r : s.RatioSetting)
        r = {100.0F, true};
    return s;
}

// One conversion case: old file text, the pin positions for signal types 1 to 3, and the edits
// that turn ExpectedBase() into the expected record.
struct TCase {
    const char* Name;
    QString Old;
    std::array<int, 3> Assignment;
    std::function<void(TXMLMachineConfigSetting&)> Expect; // changes to ExpectedBase()
};

TEST(MachineConfigConverter, OldFilesConvertToTheseRecords) {
    const std::vector<TCase> cases{
        {"missing keys take their defaults",
         QStringLiteral("[PIN7]\nEnabled=1\n"),
         {P7, None, None},
         [](TXMLMachineConfigSetting& s) {
             // Only PIN7 is enabled and has no other keys, so type 1 counts up counter 0 at signal
             // on, and type 2, given None, shows no pin.
             TBonusPinSetting& p = s.BonusPinSetting[0];
             p.UsePinIndex = upiPIN7;
             p.CounterUp_SignalOn_UpCounterIndex = 0;
             s.BonusPinSetting[1].UsePinIndex = upiNotUsed;
         }},
        {"BonusStartCoinAdd 15 corrects by 15, 0 not at all; exclusion of the pin on type 1",
         QStringLiteral(
             "[General]\nMachineName=Old A\n[Counter]\nCaption1=BIG\nPayoutCalc1=1\nPayoutCalc2=5\n"
             "[PayoutRatio]\nSetting1=97.5\n"
             "[PIN4]\nEnabled=1\nCountUpTiming_ON=1\nShowGetCoinsInBonus=1\nBonusStartCoinAdd=15\n"
             "[PIN3]\nEnabled=1\nExceptPIN4=1\nCountUpTiming_ON=1\nCountUpTiming_ON_Counter=1\n"
             "BonusStartCoinAdd=0\n"),
         {P4, P3, None},
         [](TXMLMachineConfigSetting& s) {
             // MachineName and Caption1 come straight across, PayoutCalc1 and PayoutCalc2 put
             // counters 0 and 1 into the summed ratio, and Setting1 becomes ratio 0.
             s.MachineName = QStringLiteral("Old A");
             s.BonusCounter.CounterSetting[0].CounterCaption = QStringLiteral("BIG");
             s.BonusCounter.CounterSetting[0].BonusRatioCalc1AddingUpItem = true;
             s.BonusCounter.CounterSetting[1].BonusRatioCalc1AddingUpItem = true;
             s.RatioSetting[0].Ratio = 97.5F;
             // BonusStartCoinAdd 15 on PIN4 becomes an add-fixed-value correction of 15.
             TBonusPinSetting& big = s.BonusPinSetting[0];
             big.Job_BonusStart_ShowGetCoinsInBonus = true;
             big.Job_BonusStart_GetCoinsFix_FixType = gcfAddFixValue;
             big.Job_BonusStart_GetCoinsFix_FixValue = 15;
             // PIN3 feeds type 2 and its ExceptPIN4 names the pin on type 1, so type 2 excludes
             // the BIG signal; its BonusStartCoinAdd 0 gives no correction.
             TBonusPinSetting& reg = s.BonusPinSetting[1];
             reg.Except_BonusPinSignalBIG = true;
             reg.Job_BonusStart_GetCoinsFix_FixType = gcfNone;
         }},
        {"counting at signal ON wins over coin timing",
         QStringLiteral(
             "[PIN5]\nEnabled=1\nCountUpTiming_Coin=1\nCountUpTiming_ON=1\nCountUpTiming_ON_Counter=2\n"
             "CountUpTiming_Coin_UpPoint_Counter1=100\nCountUpTiming_Coin_UpPoint_Counter1_Enabled=1\n"),
         {P5, None, None},
         [](TXMLMachineConfigSetting& s) {
             // CountUpTiming_ON and CountUpTiming_Coin are both set; no timing type is expected
             // here, but the coin threshold for counter 1 still lands in slot 0.
             TBonusPinSetting& p = s.BonusPinSetting[0];
             p.UsePinIndex = upiPIN5;
             p.CounterUp_SignalOn_UpCounterIndex = 2;
             p.CounterUp_PayoutCount[0] = {100, true};
             s.BonusPinSetting[1].UsePinIndex = upiNotUsed;
         }},
        {"coin timing with thresholds clamped into the box, games jobs from the old keys",
         QStringLiteral(
             "[PIN3]\nEnabled=1\nCountUpTiming_Coin=1\n"
             "CountUpTiming_Coin_UpPoint_Counter1=250\nCountUpTiming_Coin_UpPoint_Counter1_Enabled=1\n"
             "CountUpTiming_Coin_UpPoint_Counter3=-50\nCountUpTiming_Coin_UpPoint_Counter3_Enabled=7\n"
             "CountUpTiming_Coin_UpPoint_Counter4=2000\n"
             "GameCountUpInBonus=1\nGameCountClear=0\nCheckBonusCountLow_NotGamesClear=1\n"),
         {None, None, P3},
         [](TXMLMachineConfigSetting& s) {
             s.BonusPinSetting[0].UsePinIndex = upiNotUsed;
             s.BonusPinSetting[1].UsePinIndex = upiNotUsed;
             TBonusPinSetting& p = s.BonusPinSetting[2];
             p.UsePinIndex = upiPIN3;
             // Coin timing alone makes the timing type the payout check.
             p.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
             p.CounterUp_SignalOn_UpCounterIndex = 0;
             // 250 is kept, -50 rises to -16 and 2000 falls to 800. Enabled=7 counts as on, and a
             // missing Enabled key counts as off.
             p.CounterUp_PayoutCount[0] = {250, true};
             p.CounterUp_PayoutCount[2] = {-16, true};
             p.CounterUp_PayoutCount[3] = {800, false};
             // GameCountUpInBonus=1 counts games during the bonus, GameCountClear=0 keeps them at
             // bonus end, and CheckBonusCountLow_NotGamesClear=1 sets the not-reached no-reset
             // switch.
             p.Job_InBonus_CountUpNowGames1st = true;
             p.Job_BonusEnd_ResetNowGames1st = false;
             p.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset = true;
         }},
        {"exclusions of the own pin, an unassigned pin and PIN2 change nothing",
         QStringLiteral("[PIN4]\nEnabled=1\nExceptPIN4=1\nExceptPIN5=1\nExceptPIN2=1\n[PIN5]\nEnabled=1\n"),
         {P4, None, None},
         [](TXMLMachineConfigSetting& s) { s.BonusPinSetting[1].UsePinIndex = upiNotUsed; }},
        {"names ignore ASCII case and the first occurrence wins; an old counter outside 0-3 is 0",
         QStringLiteral("[pin4]\nenabled=1\ncountuptiming_on=1\nCOUNTUPTIMING_ON_COUNTER=2\n"
                        "CountUpTiming_ON_Counter=3\n[PIN4]\nBonusStartCoinAdd=5\n"
                        "[PIN3]\nEnabled=1\nCountUpTiming_ON_Counter=9\n"
                        "[PayoutRatio]\nSetting1=200\nSetting2=70\nSetting3=101.26\nSetting4=abc\n"),
         {P4, P3, None},
         [](TXMLMachineConfigSetting& s) {
             // [pin4] matches PIN4, and its first COUNTUPTIMING_ON_COUNTER=2 beats the later =3;
             // the second [PIN4] section's BonusStartCoinAdd is never read.
             s.BonusPinSetting[0].CounterUp_SignalOn_UpCounterIndex = 2;
             // PIN3's counter 9 lies outside 0-3 and comes out as 0.
             s.BonusPinSetting[1].CounterUp_SignalOn_UpCounterIndex = 0;
             s.BonusPinSetting[1].Except_BonusPinSignalBIG = false;
             // Ratios clamp to the box: 200 to 150, 70 to 75, and 101.26 to 101.3. The unreadable
             // abc leaves ratio 3 at its base of 100.
             s.RatioSetting[0].Ratio = 150.0F;
             s.RatioSetting[1].Ratio = 75.0F;
             s.RatioSetting[2].Ratio = 101.3F;
         }},
        {"the old virtual signal switches expert mode and the virtual signal on",
         QStringLiteral(
             "[PIN4]\nEnabled=1\n[PIN2]\nEnabled=1\nCheckGameCount=12\nStartCount=7\nCountUpCounter=9\n"
             "EndCount=40\nGameCountUpInBonus=1\nGameCountClear=0\n"),
         {P4, None, None},
         [](TXMLMachineConfigSetting& s) {
             s.BonusPinSetting[1].UsePinIndex = upiNotUsed;
             // An enabled PIN2 switches on expert mode and the virtual signal. CheckGameCount 12
             // sets both check lengths, and StartCount 7 sets the ON threshold.
             s.BonusPinUseExpertMode = true;
             s.BonusPinUseOPTDetect = true;
             s.BonusPinOPTDetectSetting.SignalON_CheckGamesLength = 12;
             s.BonusPinOPTDetectSetting.SignalON_ThresholdCount = 7;
             s.BonusPinOPTDetectSetting.SignalOFF_CheckGamesLength = 12;
             // EndCount 40 is expected to arrive as 30.
             s.BonusPinOPTDetectSetting.SignalOFF_ThresholdCount = 30;
             // Slot 3 holds the virtual signal's jobs: CountUpCounter 9 gives counter 0, and the
             // game-count keys map as they do for a real pin.
             TBonusPinSetting& opt = s.BonusPinSetting[3];
             opt.CounterUp_SignalOn_UpCounterIndex = 0;
             opt.Job_BonusStart_ResetNowGames2nd = false;
             opt.Job_InBonus_CountUpNowGames1st = true;
             opt.Job_BonusEnd_ResetNowGames1st = false;
         }},
        {"without PIN2 Enabled nothing of the virtual signal is copied",
         QStringLiteral("[PIN4]\nEnabled=1\n[PIN2]\nEnabled=0\nCheckGameCount=12\nCountUpCounter=2\n"),
         {P4, None, None},
         [](TXMLMachineConfigSetting& s) { s.BonusPinSetting[1].UsePinIndex = upiNotUsed; }},
    };
    // Each case starts from a fresh base, and SCOPED_TRACE names the case in any failure.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXMLMachineConfigSetting expected = ExpectedBase();
        c.Expect(expected);
        const TXMLMachineConfigSetting converted = Convert(c.Old, c.Assignment);
        EXPECT_SETTING_EQ(converted, expected);
        // Besides matching, no converted record may put two signal types on one pin other than
        // not-used.
        EXPECT_TRUE(EditorPinsDistinct(converted));
    }
}

TEST(MachineConfigConverter, OnlyEnabledPinsAreOfferedAndAssignmentsChecked) {
    const TOldMachineConfig old =
        ParseOldMachineConfig("[PIN4]\r\nEnabled=1\r\n[PIN3]\r\nEnabled=1\r\n[PIN5]\r\nEnabled=0\r\n");
    // PIN5 is disabled and not offered, and the list follows pin-list order, P3 before P4, though
    // PIN4 comes first in the file.
    EXPECT_EQ(ConvertOfferedPins(old), (std::vector<int>{P3, P4}));

    struct TCheck {
        std::array<int, 3> Assignment;
        TConvertPinCheck Expected;
    };
    // One entry per result: a pin on two types, all three unused, a disabled pin, and a slot still
    // left unchosen.
    const std::vector<TCheck> checks{
        {{P4, P3, None}, TConvertPinCheck::cpcOk},
        {{None, None, P4}, TConvertPinCheck::cpcOk},
        {{P4, P4, None}, TConvertPinCheck::cpcDuplicate},
        {{None, None, None}, TConvertPinCheck::cpcAllNotUsed},
        {{P4, P5, None}, TConvertPinCheck::cpcNotOffered},
        {{P4, ConvertPinUnchosen, None}, TConvertPinCheck::cpcUnchosen},
    };
    for (const TCheck& c : checks) {
        SCOPED_TRACE(testing::PrintToString(c.Assignment));
        EXPECT_EQ(ConvertCheckPinAssignment(old, c.Assignment), c.Expected);
    }
}

TEST(MachineConfigConverter, BasicPageNeedsAllFourBonusTypes) {
    // From an empty old config the page is incomplete; {0, 4, 6, 12} completes it, and 13 in one
    // slot makes it incomplete again.
    TConvertPages pages = ConvertStartPages(TOldMachineConfig{});
    EXPECT_FALSE(ConvertBasicPageComplete(pages.Basic));
    pages.Basic.BonusType = {0, 4, 6, 12};
    EXPECT_TRUE(ConvertBasicPageComplete(pages.Basic));
    pages.Basic.BonusType[3] = 13;
    EXPECT_FALSE(ConvertBasicPageComplete(pages.Basic));
}

// Code page 932 with its NEC row (①) and IBM extensions (髙), and its own mapping of the wave
// dash; UTF-8 and UTF-16 when a byte-order mark says so.
TEST(OldMachineConfigFile, TextIsCodePage932UnlessAMarkSaysOtherwise) {
    const QString name = QStringLiteral("テスト機①髙～");
    // Bytes with no byte-order mark, so the reader must fall back to code page 932 to produce
    // name.
    const QByteArray cp932("\x83\x65\x83\x58\x83\x67\x8b\x40\x87\x40\xfb\xfc\x81\x60");
    EXPECT_EQ(ParseOldMachineConfig("[General]\r\nMachineName=" + cp932 + "\r\n").MachineName, name);
    // A second byte pair must decode to the same kanji as the IBM-extension form inside name.
    const QByteArray ibmNec("\xee\xe0");
    EXPECT_EQ(DecodeOldMachineConfigText(ibmNec), QStringLiteral("髙"));

    const QString text = QStringLiteral("[General]\nMachineName=") + name + QStringLiteral("\n");
    EXPECT_EQ(ParseOldMachineConfig(text.toUtf8().prepend("\xEF\xBB\xBF")).MachineName, name);
    // UTF-16 little-endian built by hand: the FF FE mark, then each UTF-16 unit with its low byte
    // first.
    QByteArray utf16le("\xFF\xFE");
    for (const QChar ch : text) {
        utf16le.append(static_cast<char>(ch.unicode() & 0xFF));
        utf16le.append(static_cast<char>(ch.unicode() >> 8));
    }
    EXPECT_EQ(ParseOldMachineConfig(utf16le).MachineName, name);
    // The big-endian form: FE FF, then each unit with its high byte first.
    QByteArray utf16be("\xFE\xFF");
    for (const QChar ch : text) {
        utf16be.append(static_cast<char>(ch.unicode() >> 8));
        utf16be.append(static_cast<char>(ch.unicode() & 0xFF));
    }
    EXPECT_EQ(ParseOldMachineConfig(utf16be).MachineName, name);
}

using OldMachineConfigFileTest = TempFileTest;

TEST(OldMachineConfigFile, HandWrittenFileReadsAsWritten) {
    TOldMachineConfig old;
    // ASSERT stops the test if the file cannot be read, since every later check uses old.
    ASSERT_TRUE(ReadOldMachineConfigFile(DataPath(QStringLiteral("old-a-type.mcnf")), old));
    EXPECT_EQ(old.MachineName, QStringLiteral("テスト機①髙～"));
    EXPECT_EQ(old.Caption[0], QStringLiteral("ＢＩＧ"));
    EXPECT_EQ(old.Caption[3], QStringLiteral("カウンタ４"));
    EXPECT_EQ(old.PayoutCalc, (std::array<bool, 4>{true, true, false, false}));
    // PayoutRatio is indexed from 0, so index 5 is the sixth ratio.
    EXPECT_DOUBLE_EQ(old.PayoutRatio[5], 119.9);
    EXPECT_TRUE(old.Pins[P3].Enabled && old.Pins[P4].Enabled);
    // old.Pins also has an entry at index 4, past the four named positions, and it must read as
    // disabled too.
    EXPECT_FALSE(old.Pins[P5].Enabled || old.Pins[P7].Enabled || old.Pins[4].Enabled);
    EXPECT_TRUE(old.Pins[P3].ExceptPIN[4]);
    EXPECT_EQ(old.Pins[P4].BonusStartCoinAdd, 15);

    QString error;
    // A missing file fails and reports its reason through the optional error string.
    EXPECT_FALSE(ReadOldMachineConfigFile(DataPath(QStringLiteral("no-such.mcnf")), old, &error));
    EXPECT_EQ(error, QStringLiteral("file not found"));
}

// Numbered lines from a pattern such as "Key%1=%1\r\n".
QByteArray NumberedLines(const char* Pattern, int Count) {
    QByteArray lines;
    for (int n = 0; n < Count; ++n)
        lines += QString::fromLatin1(Pattern).arg(n).toLatin1();
    return lines;
}

// Tens of thousands of sections and keys, all within the size limit: names ignore ASCII case
// only, and the first section and the first key of a name win.
TEST(OldMachineConfigFile, ManyNamesAreLookedUpIgnoringAsciiCaseOnly) {
    // One value comes before 40,000 other keys and a second spelling after them, and 20,000
    // sections precede a repeated [GENERAL], so only a first-match lookup yields first.
    const QByteArray text = "\xEF\xBB\xBF[general]\r\nmachinename=first\r\n" +
                            NumberedLines("K%1=1\r\n", 40'000) + "MACHINENAME=second\r\n" +
                            NumberedLines("[S%1]\r\nK=1\r\n", 20'000) +
                            "[GENERAL]\r\nMachineName=repeated section\r\n"
                            "[Counter]\r\nCAPTION2=upper\r\ncaption2=lower\r\n"
                            // U+212A KELVIN SIGN lower-cases to an ASCII k outside ASCII folding.
                            "[PIN2]\r\nChec\xE2\x84\xAAGameCount=3\r\n";
    // Keeps this a lookup test, since a text over the limit would be refused instead.
    ASSERT_LE(text.size(), OldMachineConfigMaxBytes);
    const TOldMachineConfig old = ParseOldMachineConfig(text);
    EXPECT_EQ(old.MachineName, QStringLiteral("first"));
    EXPECT_EQ(old.Caption[1], QStringLiteral("upper"));
    // The key spelled with the Kelvin sign must not match CheckGameCount, so the value stays 10
    // instead of 3.
    EXPECT_EQ(old.VirtualSignal.CheckGameCount, 10);
}

// Larger files are refused without being read whole, and the record is left alone.
TEST_F(OldMachineConfigFileTest, FilesLargerThanTheLimitAreRefused) {
    struct TCase {
        const char* Name;
        QByteArray Bytes;
    };
    const std::vector<TCase> cases{
        {"one long value", "[General]\r\nMachineName=" + QByteArray(OldMachineConfigMaxBytes, 'x') + "\r\n"},
        {"many keys", "[General]\r\n" + NumberedLines("Key%1=%1\r\n", 100'000)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each input must really exceed the limit, or the refusal below would prove nothing.
        ASSERT_GT(c.Bytes.size(), OldMachineConfigMaxBytes);
        TOldMachineConfig old;
        // A marker value that shows whether a refused read touched the record.
        old.MachineName = QStringLiteral("kept");
        QString error;
        EXPECT_FALSE(ReadOldMachineConfigFile(WriteTemp(QStringLiteral("large.mcnf"), c.Bytes), old, &error));
        // The message only has to contain "too large"; it is printed when the check fails.
        EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
        EXPECT_EQ(old.MachineName, QStringLiteral("kept"));
    }
}

} // namespace
