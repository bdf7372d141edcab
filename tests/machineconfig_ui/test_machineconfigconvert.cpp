/*
 * Drives the machine-config conversion wizard page by page, as a user would, and checks three
 * things: it reports missing input, it refuses to advance on incomplete or conflicting choices,
 * and it hands the converted setting to the editor. The fixture builds an editor whose file
 * chooser always returns the old-format sample. It opens the converter from that editor and keeps
 * the wizard pointer, so each test starts on the intro page. Settings are compared as JSON text,
 * so a mismatch prints the differing fields.
 */
#include "core/appfolders.h"
#include "machineconfig/machineconfigconverter.h"
#include "machineconfig/machineconfigjson.h"
#include "machineconfig/ui/formmachineconfigconvert.h"
#include "machineconfig/ui/formmachineconfigeditor.h"

#include "../app/fakemessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Serializes through MachineConfigToJson so that two settings compare as strings;
// QJsonDocument::toJson indents by default, so a failed EXPECT_EQ shows the differences line by
// line.
QString Json(const TXMLMachineConfigSetting& S) {
    return QString::fromUtf8(QJsonDocument(MachineConfigToJson(S)).toJson());
}

// RORA_TEST_DATA_DIR must expand to a string literal, because it is joined to the relative path by
// literal concatenation at compile time.
const QString OldFile = QStringLiteral(RORA_TEST_DATA_DIR "/machineconfig/old-a-type.mcnf");

class MachineConfigConvert : public ::testing::Test {
protected:
    // Dir is declared before Folders, so it is constructed first and Dir.path() already names the
    // temporary directory when Folders is built.
    MachineConfigConvert() : Folders(Dir.path()) {
        Editor = std::make_unique<TForm_MachineConfigEditor>(Folders, Messages,
                                                             TForm_MachineConfigEditor::THooks{});
        Editor->SetFileChooser([](TForm_MachineConfigEditor::TFileRole, const QString&) { return OldFile; });
        Editor->OpenConverter();
        Wizard = Editor->Converter();
    }

    int IndexOf(QComboBox* Box, const QString& Text) { return Box->findText(Text); }

    QTemporaryDir Dir;
    TAppFolders Folders;
    TFakeMessagePresenter Messages;
    std::unique_ptr<TForm_MachineConfigEditor> Editor;
    TForm_MachineConfigConvert* Wizard = nullptr;
};

TEST_F(MachineConfigConvert, WalksThroughThePagesAndFillsTheEditor) {
    ASSERT_NE(Wizard, nullptr);
    EXPECT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpIntro);
    Wizard->GoNext();
    ASSERT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpOldFile);

    // With the file name still empty, GoNext stays on the old-file page and reports the error
    // through the fake presenter instead of a dialog.
    Wizard->GoNext();
    EXPECT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpOldFile);
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("設定項目エラー"));
    EXPECT_EQ(Messages.Texts.last(), QStringLiteral("変換元の機種定義ファイルが指定されていません。"));

    Wizard->OldFileName->setText(OldFile);
    Wizard->GoNext();
    ASSERT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpBasic);
    EXPECT_EQ(Wizard->MachineName->text(), QStringLiteral("テスト機①髙～"));
    // Next starts disabled on the basic page, and GoNext does not move while it is disabled;
    // choosing an entry in each of the four bonus-type boxes enables it.
    EXPECT_FALSE(Wizard->NextButton->isEnabled()) << "bonus types not chosen";
    Wizard->GoNext();
    EXPECT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpBasic);
    const std::array<int, 4> types{0, 4, 6, 11};
    for (std::size_t k = 0; k < 4; ++k)
        Wizard->BonusTypes[k]->setCurrentIndex(types[k]);
    EXPECT_TRUE(Wizard->NextButton->isEnabled());
    Wizard->GoNext();
    ASSERT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpPins);

    // Only the enabled old pins and "使用しない" are offered.
    QStringList offered;
    for (int i = 0; i < Wizard->PinChoices[0]->count(); ++i)
        offered << Wizard->PinChoices[0]->itemText(i);
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("PIN3"), QStringLiteral("PIN4"), QStringLiteral("使用しない")}));

    // PIN4 on two types disables Next, and so does leaving all three unused; distinct pins for the
    // used types, with the third type unused, are accepted.
    QComboBox* s1 = Wizard->PinChoices[0];
    QComboBox* s2 = Wizard->PinChoices[1];
    QComboBox* s3 = Wizard->PinChoices[2];
    s1->setCurrentIndex(IndexOf(s1, QStringLiteral("PIN4")));
    s2->setCurrentIndex(IndexOf(s2, QStringLiteral("PIN4")));
    s3->setCurrentIndex(IndexOf(s3, QStringLiteral("使用しない")));
    EXPECT_FALSE(Wizard->NextButton->isEnabled()) << "PIN4 twice";
    Wizard->GoNext();
    EXPECT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpPins);
    s1->setCurrentIndex(IndexOf(s1, QStringLiteral("使用しない")));
    s2->setCurrentIndex(IndexOf(s2, QStringLiteral("使用しない")));
    EXPECT_FALSE(Wizard->NextButton->isEnabled()) << "all three not used";
    s1->setCurrentIndex(IndexOf(s1, QStringLiteral("PIN4")));
    s2->setCurrentIndex(IndexOf(s2, QStringLiteral("PIN3")));
    ASSERT_TRUE(Wizard->NextButton->isEnabled());
    Wizard->GoNext();
    ASSERT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpSignalFirst);
    // These values come from the old sample file, so the signal page opens prefilled from it
    // rather than empty.
    EXPECT_EQ(Wizard->Signals[0].FixValue->value(), 15);
    EXPECT_TRUE(Wizard->Signals[1].Except[0]->isChecked());
    EXPECT_FALSE(Wizard->Signals[2].Page1->isEnabled());

    Wizard->Signals[1].FixType->setCurrentIndex(1);
    Wizard->Signals[1].FixValue->setValue(7);
    // Steps through the remaining pages without checking them; if the wizard never reached the
    // confirm page, this loop would not end.
    while (Wizard->CurrentPage() != TForm_MachineConfigConvert::cpConfirm)
        Wizard->GoNext();
    // The pages are captured before Confirm, which hides the wizard, and ConvertSavedSetting turns
    // them into the setting the editor is expected to have received.
    const TConvertPages pages = Wizard->ConvertPages();
    EXPECT_EQ(pages.Signals[1].FixValue, 7);
    Wizard->Confirm();
    EXPECT_FALSE(Wizard->isVisible());
    EXPECT_EQ(Json(Editor->SavedSetting()), Json(ConvertSavedSetting(pages)));
}

TEST_F(MachineConfigConvert, BackFromTheBasicPageAsks) {
    Wizard->GoNext();
    Wizard->OldFileName->setText(OldFile);
    Wizard->GoNext();
    ASSERT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpBasic);
    // Going back from the basic page asks first: answering No keeps the page, and Yes returns to
    // the old-file page.
    Messages.Answer = TMsgDialogResult::No;
    Wizard->GoBack();
    EXPECT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpBasic);
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("機種定義ファイルのコンバート"));
    Messages.Answer = TMsgDialogResult::Yes;
    Wizard->GoBack();
    EXPECT_EQ(Wizard->CurrentPage(), TForm_MachineConfigConvert::cpOldFile);
}

} // namespace
