/*
 * Fuzzes the setting-file readers with mutated copies of valid files. A seeded mutator damages the
 * reference file and the serialized samples in repeatable ways. Each result goes through both the
 * header reader and the full reader. A failed read must leave a sentinel record unchanged apart
 * from the usable flag. A usable record must pass ExpectEngineSafe, serialize, and read back as
 * usable.
 */
#include "machineconfigtestsupport.h"

#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/machineconfigtables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace MachineConfigTest;

namespace {

// Mutations of valid files: random bytes, cuts, repeats, and numbers that lie far outside any list.
class TMutator {
public:
    // A fixed seed means every run applies the same mutations, so a failing iteration can be
    // replayed.
    explicit TMutator(std::uint32_t Seed) : Random(Seed) {}

    QByteArray Mutate(QByteArray Bytes) {
        // One to six mutations; the loop stops on an empty array because Position needs at least
        // one byte.
        const int count = Pick(1, 6);
        for (int i = 0; i < count && !Bytes.isEmpty(); ++i) {
            // Seven outcomes: cases 0 to 4 once each, and the default for 5 and 6.
            switch (Pick(0, 6)) {
            case 0: // flip a byte
                Bytes[Position(Bytes)] = static_cast<char>(Pick(0, 255));
                break;
            case 1: // truncate
                // A truncation at position 0 empties the array and ends the loop.
                Bytes.truncate(Position(Bytes));
                break;
            case 2: { // cut a range
                const qsizetype from = Position(Bytes);
                Bytes.remove(from, Pick(1, 200));
                break;
            }
            case 3: { // repeat a range
                const qsizetype from = Position(Bytes);
                // Copies up to 300 bytes from one random position and inserts them at another.
                Bytes.insert(Position(Bytes), Bytes.mid(from, Pick(1, 300)));
                break;
            }
            case 4: // markup characters
                Bytes.insert(Position(Bytes),
                             Markup[static_cast<std::size_t>(Pick(0, int(Markup.size()) - 1))]);
                break;
            default: { // replace a value with an extreme number
                // Finds the next closing tag after a random position and the last '>' before it,
                // so the bytes between form an element's value.
                const qsizetype close = Bytes.indexOf("</", Position(Bytes));
                const qsizetype open = close < 0 ? -1 : Bytes.lastIndexOf('>', close);
                if (open >= 0 && open < close)
                    Bytes.replace(open + 1, close - open - 1,
                                  Numbers[static_cast<std::size_t>(Pick(0, int(Numbers.size()) - 1))]);
            }
            }
        }
        return Bytes;
    }

private:
    // Both ends are inclusive, so Pick(0, 6) has seven results.
    int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }
    // Returns an index from 0 to size - 1, which is why callers must not pass an empty array.
    qsizetype Position(const QByteArray& Bytes) {
        return std::uniform_int_distribution<qsizetype>(0, Bytes.size() - 1)(Random);
    }

    std::mt19937 Random;
    const std::vector<QByteArray> Markup{"<",
                                         ">",
                                         "&",
                                         "]]>",
                                         "<![CDATA[",
                                         "<!--",
                                         "&#0;",
                                         "&#x110000;",
                                         "<?xml version=\"1.0\"?>",
                                         "<!DOCTYPE a [<!ENTITY e \"x\">]>",
                                         "\xEF\xBF\xBE",
                                         "\xC3",
                                         "\x00"};
    // The numbers include int bounds, values one past them, nan, a double overflow, a subnormal,
    // blanks and non-numbers.
    const std::vector<QByteArray> Numbers{"-2147483648", "2147483647", "2147483648", "-1",      "13", "7",
                                          "4",           "nan",        "1e309",      "-1e-320", "",   " ",
                                          "True",        "1.0"};
};

// Rules a usable record must keep: a non-empty name, finite ratios, every index inside its rule,
// ordered hit zones and bare file names.
void ExpectEngineSafe(const TXMLMachineConfigSetting& S) {
    EXPECT_FALSE(S.MachineName.isEmpty());
    for (const TRatioSettingItem& r : S.RatioSetting)
        EXPECT_TRUE(std::isfinite(r.Ratio));
    for (const TBonusCounterType& c : S.BonusCounter.CounterSetting) {
        EXPECT_TRUE(BonusTypeIndexRule.Contains(c.CounterContentTypeIndex));
        EXPECT_TRUE(RatioBaseIndexRule.Contains(c.RatioCalcBaseIndex));
    }
    EXPECT_TRUE(RatioBaseIndexRule.Contains(S.BonusCounter.BonusRatioCalc1_CalcBaseIndex));
    EXPECT_TRUE(RatioBaseIndexRule.Contains(S.BonusCounter.BonusRatioCalc2_CalcBaseIndex));
    for (const TBonusPinSetting& p : S.BonusPinSetting) {
        EXPECT_TRUE(UsePinIndexRule.Contains(p.UsePinIndex));
        EXPECT_TRUE(UpCounterIndexRule.Contains(p.CounterUp_SignalOn_UpCounterIndex));
        EXPECT_TRUE(CounterBlinkTypeIndexRule.Contains(p.CounterUp_SignalOn_CounterBlinkTypeIndex));
        EXPECT_TRUE(CounterBlinkCountRule.Contains(p.CounterUp_SignalOn_CounterBlinkCount));
        EXPECT_TRUE(CounterBlinkCountRule.Contains(p.CounterUp_PayoutCount_CounterBlinkCount));
        EXPECT_TRUE(SignalOFFDetectTypeIndexRule.Contains(p.ExpertMode_SignalOFF_DetectTypeIndex));
        EXPECT_TRUE(CounterUpTimingRule.Contains(static_cast<std::int32_t>(p.CounterUpTiming_TypeIndex)));
        EXPECT_TRUE(PayoutCheckAfterCheckRule.Contains(
            static_cast<std::int32_t>(p.CounterUp_PayoutCheck_AfterCheckType)));
        EXPECT_TRUE(
            ShowCoinCountRule.Contains(static_cast<std::int32_t>(p.Job_BonusStart_ShowCoinCountType)));
        EXPECT_TRUE(GetCoinsFixTypeRule.Contains(p.Job_BonusStart_GetCoinsFix_FixType));
        EXPECT_TRUE(
            BonusSINProcessingMethodRule.Contains(p.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType));
    }
    EXPECT_TRUE(OPTPinIndexRule.Contains(S.BonusPinOPTDetectSetting.SignalON_DetectSignalON_PinIndex));
    EXPECT_TRUE(OPTDetectTypeRule.Contains(S.BonusPinOPTDetectSetting.SignalON_DetectType));
    const TSignalDetectTimingSetting& d = S.SignalDetectTimingSetting;
    for (std::int32_t step :
         {d.GamesStartDetect_DetectIndex, d.SignalBIG_ON_DetectIndex, d.SignalBIG_OFF_DetectIndex,
          d.SignalREG_ON_DetectIndex, d.SignalREG_OFF_DetectIndex, d.SignalART_ON_DetectIndex,
          d.SignalART_OFF_DetectIndex})
        EXPECT_TRUE(SignalDetectDelayStepRule.Contains(step));
    EXPECT_EQ(S.BonusHitZoneItem.front().ZoneStartGame, BonusHitZoneFirstStart);
    EXPECT_EQ(S.BonusHitZoneItem.back().ZoneStartGame, BonusHitZoneEndMarker);
    // Starting z at 2 compares the pairs (1,2) up to (size-3, size-2), leaving out the fixed first
    // and last slots checked above.
    for (std::size_t z = 2; z + 1 < S.BonusHitZoneItem.size(); ++z)
        EXPECT_LE(S.BonusHitZoneItem[z - 1].ZoneStartGame, S.BonusHitZoneItem[z].ZoneStartGame);
    EXPECT_TRUE(IsBareFileName(S.AdditionalLoadFiles.LayoutFileName));
    EXPECT_TRUE(IsBareFileName(S.AdditionalLoadFiles.MachineInfoMemoFileName));
}

// Whatever the bytes hold: no crash, a failed read touches nothing but the usable flag, a usable
// record is safe for the engine, and writing it gives a file that reads back as usable.
TEST(MachineConfigFuzz, MutatedFilesNeverBreakTheReaders) {
    // The seeds are the reference file plus every sample serialized by the writer.
    std::vector<QByteArray> seeds{ReadBytes(DataPath(QStringLiteral("reference.rlbkmc")))};
    for (const TMachineConfigSample& sample : MachineConfigSamples())
        seeds.push_back(SerializeMachineConfig(sample.Setting));

    // The expected state after any failed read: the sentinel with only the usable flag cleared.
    TXMLMachineConfigSetting failed = SentinelSetting();
    failed.UsableMachineConfigFile = false;
    const bool lint = XmllintAvailable();
    TMutator mutator(20240611);
    int usableCount = 0;
    for (int i = 0; i < 1500; ++i) {
        // Seeds are taken in turn, so iteration i mutates seed i mod the seed count.
        const QByteArray bytes = mutator.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        SCOPED_TRACE(::testing::Message() << "iteration " << i);

        TXMLMachineConfigSetting header = SentinelSetting();
        // The return value is not checked here; the record is compared against the full read
        // below.
        ReadMachineConfigHeader(bytes, header);

        TXMLMachineConfigSetting read = SentinelSetting();
        if (!ReadMachineConfig(bytes, read)) {
            // A failed full read must leave both records at the sentinel, and the header reader
            // must have failed too.
            ASSERT_TRUE(read == failed);
            ASSERT_TRUE(header == failed);
            continue;
        }
        ++usableCount;
        ASSERT_TRUE(header.UsableMachineConfigFile);
        EXPECT_EQ(header.MachineName, read.MachineName);
        ExpectEngineSafe(read);

        // Round trip: whatever was read must serialize into a file that reads back as usable.
        const QByteArray written = SerializeMachineConfig(read);
        TXMLMachineConfigSetting again;
        ASSERT_TRUE(ReadMachineConfig(written, again));
        ExpectEngineSafe(again);
        // xmllint runs only when installed and only on every 50th iteration.
        if (lint && i % 50 == 0) {
            const std::optional<QString> complaint = XmllintComplaint(written);
            EXPECT_FALSE(complaint) << complaint.value_or(QString()).toStdString();
        }
        // Stops at the first failing iteration.
        if (HasFailure())
            return; // one readable failure instead of hundreds
    }
    // The mutations must leave enough files readable for the checks above to mean something.
    EXPECT_GT(usableCount, 100);
}

} // namespace
