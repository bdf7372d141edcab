/*
 * Tests TLayoutModel and NormalizeLayoutDocument. A new model must start from the built-in layout
 * with every key of every section present and of the right kind. SetValue clamps, ignores unknown,
 * wrong-kind and unchanged writes, and emits SectionChanged only for a real change.
 * ReplaceDocument normalizes the whole incoming document, records its folder and emits
 * DocumentReplaced, while normalization must leave an already normalized document unchanged.
 */
#include "layout/layoutmodel.h"

#include "layout/defaultlayout.h"
#include "layout/layoutinventory.h"
#include "layout/layoutnormalize.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString WindowClient = QStringLiteral("WindowClient");
const QString Width = QStringLiteral("ClientAreaWidth");

TEST(LayoutModel, StartsWithTheBuiltInLayoutWithEveryKeyOfEverySection) {
    const TLayoutModel model;
    EXPECT_EQ(model.Value(WindowClient, Width), TLayoutValue(760));
    EXPECT_EQ(model.Value(QStringLiteral("General"), QStringLiteral("SettingVersion")), TLayoutValue(120));
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        // For each table key, the stored value must hold the same variant alternative as the key's
        // missing value. This fails on a key of the wrong kind as well as on a missing one.
        for (const TLayoutKeyDef& def : LayoutKeyTable(section.Family).Keys()) {
            const TLayoutValue* value = model.Document().Value(section.Name, def.Key);
            ASSERT_NE(value, nullptr) << section.Name.toStdString() << "/" << def.Key.toStdString();
            EXPECT_EQ(value->index(), def.Missing.index());
        }
    }
    // A key the built-in layout leaves out takes its missing value.
    EXPECT_EQ(model.Value(QStringLiteral("LayerGames_AllStartGamesCounterValue"),
                          QStringLiteral("TypeFont_AdditionalText")),
              TLayoutValue(QString()));
}

// Width 5000 is clamped to 1920 and emits one signal carrying the section name. The four writes
// after it change nothing and emit nothing.
TEST(LayoutModel, SetValueClampsAndSignalsOnlyAChange) {
    TLayoutModel model;
    QSignalSpy changed(&model, &TLayoutModel::SectionChanged);
    model.SetValue(WindowClient, Width, std::int32_t{5000});
    EXPECT_EQ(model.Value(WindowClient, Width), TLayoutValue(1920));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), WindowClient);

    model.SetValue(WindowClient, Width, std::int32_t{1920}); // unchanged
    model.SetValue(WindowClient, Width, true);               // wrong kind
    model.SetValue(WindowClient, QStringLiteral("NoSuchKey"), std::int32_t{1});
    model.SetValue(QStringLiteral("NoSuchSection"), Width, std::int32_t{1});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.Value(WindowClient, Width), TLayoutValue(1920));
}

// The incoming radius 80 is clamped to 50. The width absent from the document becomes 780, its
// missing value, not the 760 of the layout replaced.
TEST(LayoutModel, ReplaceDocumentNormalizesAndSignals) {
    TLayoutModel model;
    QSignalSpy replaced(&model, &TLayoutModel::DocumentReplaced);
    TLayoutDocument document;
    document.SetValue(QStringLiteral("General"), QStringLiteral("SettingVersion"), std::int32_t{120});
    document.SetValue(QStringLiteral("LayerGames_BaseFrame"), QStringLiteral("FrameBoxLineCornerRadius"),
                      std::int32_t{80});
    model.ReplaceDocument(document, QStringLiteral("/layouts"));
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(model.LayoutFolder(), QStringLiteral("/layouts"));
    EXPECT_EQ(model.Value(QStringLiteral("LayerGames_BaseFrame"), QStringLiteral("FrameBoxLineCornerRadius")),
              TLayoutValue(50));
    // Everything the document lacks takes its missing value, not the previous layout's.
    EXPECT_EQ(model.Value(WindowClient, Width), TLayoutValue(780));
}

// A second normalization pass must give equal values for every table key.
TEST(LayoutNormalize, IsUnchangedByASecondPass) {
    const TLayoutDocument once = NormalizeLayoutDocument(BuildAppDefaultLayout(), QString());
    const TLayoutDocument twice = NormalizeLayoutDocument(once, QString());
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        for (const TLayoutKeyDef& def : LayoutKeyTable(section.Family).Keys())
            EXPECT_EQ(*once.Value(section.Name, def.Key), *twice.Value(section.Name, def.Key));
    }
}

} // namespace
