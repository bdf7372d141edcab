/*
 * Times the settings store on 1,000 keys. One benchmark builds a document, writes each key through
 * TXmlIniFile and serializes it; the other parses those bytes back and reads every key. Both use
 * the same section names, key names and rotation of value types, so each read in the parse
 * benchmark finds a key the writer made.
 */
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

constexpr int SectionCount = 10;
constexpr int KeysPerSection = 100; // 1,000 keys in all, about the size of a large layout file

QString SectionName(int s) {
    return QStringLiteral("Section %1").arg(s);
}
QString KeyName(int k) {
    return QStringLiteral("Key_%1").arg(k);
}

// One key of each value type in turn, as the settings documents mix them.
void WriteAllKeys(TXmlIniFile& ini) {
    for (int s = 0; s < SectionCount; ++s) {
        const QString section = SectionName(s);
        for (int k = 0; k < KeysPerSection; ++k) {
            // k % 4 picks the type: integers at k = 0, 4, 8, bools at 1, 5, 9, floats at 2, 6, 10
            // and strings at 3, 7, 11. That gives each section 25 keys of each type.
            switch (k % 4) {
            case 0:
                ini.WriteInteger(section, KeyName(k), -16777216 + k);
                break;
            case 1:
                ini.WriteBool(section, KeyName(k), (k & 2) != 0);
                break;
            case 2:
                ini.WriteFloat(section, KeyName(k), 97.8f + static_cast<float>(k));
                break;
            default:
                // The string mixes full-width letters with &, < and >, which XML must escape, so
                // serializing and parsing do more than copy text.
                ini.WriteString(section, KeyName(k), QStringLiteral("ＢＩＧ & <REG> %1").arg(k));
                break;
            }
        }
    }
}

QByteArray BuildDocumentBytes() {
    QDomDocument doc = SettingsDocument::Create(QStringLiteral("LayoutSetting"));
    TXmlIniFile ini(doc.documentElement());
    WriteAllKeys(ini);
    return SettingsDocument::Serialize(doc);
}

void BM_WriteAndSerialize1000Keys(benchmark::State& state) {
    for (auto _ : state) {
        QDomDocument doc = SettingsDocument::Create(QStringLiteral("LayoutSetting"));
        TXmlIniFile ini(doc.documentElement());
        WriteAllKeys(ini);
        QByteArray bytes = SettingsDocument::Serialize(doc);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * SectionCount * KeysPerSection);
}
BENCHMARK(BM_WriteAndSerialize1000Keys)->Unit(benchmark::kMillisecond);

void BM_ParseAndRead1000Keys(benchmark::State& state) {
    // The bytes are built once, outside the loop, so only parsing and reading are timed.
    const QByteArray bytes = BuildDocumentBytes();
    for (auto _ : state) {
        std::optional<QDomDocument> doc = SettingsDocument::Parse(bytes);
        if (!doc) {
            state.SkipWithError("parse failed");
            break;
        }
        TXmlIniFile ini(doc->documentElement());
        long long sum = 0;
        for (int s = 0; s < SectionCount; ++s) {
            const QString section = SectionName(s);
            for (int k = 0; k < KeysPerSection; ++k) {
                switch (k % 4) {
                case 0:
                    sum += ini.ReadInteger(section, KeyName(k), 0);
                    break;
                case 1:
                    sum += ini.ReadBool(section, KeyName(k), false) ? 1 : 0;
                    break;
                case 2:
                    // Every read is folded into one sum, a string by its length, and the sum goes
                    // to DoNotOptimize so the reads are kept.
                    sum += static_cast<long long>(ini.ReadFloat(section, KeyName(k), 0.0));
                    break;
                default:
                    sum += ini.ReadString(section, KeyName(k), QString()).size();
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * SectionCount * KeysPerSection);
}
BENCHMARK(BM_ParseAndRead1000Keys)->Unit(benchmark::kMillisecond);

} // namespace
