/*
 * Connects the layout model to the main display and to layout file reading and writing. A load
 * reads a whole document first and only then hands it to the model's ReplaceDocument. Before that
 * call it sets SplashCaption, so the whole-layout apply that follows from the model's
 * DocumentReplaced signal can show the right caption. A SectionChanged signal applies only that
 * section to the display. Two setting frames, owned here, let the slump graph and the payout log
 * write their own setting changes into the model.
 */
#include "layout/ui/layoutfilemanager.h"

#include "core/messagepresenter.h"
#include "layout/defaultlayout.h"
#include "layout/layoutfile.h"
#include "layout/layoutinventory.h"
#include "layout/layoutmodel.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/maindisplay.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SplashCaption_File = QStringLiteral("レイアウトファイル読み込み中");
const QString SplashCaption_Default = QStringLiteral("レイアウト初期化中");
const QString LoadErrorCaption = QStringLiteral("レイアウトファイル読み込み");
const QString LoadErrorText = QStringLiteral("レイアウトファイルを読み込めませんでした。\n%1\n%2");
const QString SaveErrorCaption = QStringLiteral("レイアウトファイル保存");
const QString SaveErrorText = QStringLiteral("レイアウトファイルを保存できませんでした。\n%1\n%2");

// An item's own change of one of its settings, kept in the layout.
class TModelSettingFrame : public TLayoutSettingFrame {
public:
    TModelSettingFrame(TLayoutModel& model, QString section) : Model(model), Section(std::move(section)) {}
    // Writes into the model under the section name fixed at construction, so an item's own change
    // is made like any other model edit.
    void ChangeLayoutValue(const QString& key, const TLayoutValue& value) override {
        Model.SetValue(Section, key, value);
    }

private:
    TLayoutModel& Model;
    QString Section;
};

} // namespace

TLayoutFileManager::TLayoutFileManager(TLayoutModel& model, TMainDisplay& display,
                                       TMessagePresenter& messages, const QString& layoutFolder,
                                       QObject* parent)
    : QObject(parent), Model(model), Display(display), Messages(messages), Folder(layoutFolder) {
    connect(&Model, &TLayoutModel::DocumentReplaced, this, &TLayoutFileManager::ApplyWholeLayout);
    // Passes the model's layout folder along with the document, so the one section is applied
    // against the same folder as a whole-layout apply.
    connect(&Model, &TLayoutModel::SectionChanged, this, [this](const QString& section) {
        Display.ApplyLayoutSection(Model.Document(), Model.LayoutFolder(), section);
    });
    // The vector owns the frames and the display items get only raw pointers. Each frame lives on
    // the heap, so its pointer stays valid when the vector grows, and the destructor clears these
    // pointers.
    auto& slump = ItemFrames.emplace_back(std::make_unique<TModelSettingFrame>(Model, SlumpGraphSectionName));
    Display.SlumpGraph().SetSynchronizeLayoutSettingFrame(slump.get());
    auto& payout =
        ItemFrames.emplace_back(std::make_unique<TModelSettingFrame>(Model, CoinPayoutLogSectionName));
    Display.CoinPayoutLog().SetSynchronizeLayoutSettingFrame(payout.get());
}

TLayoutFileManager::~TLayoutFileManager() {
    // The display may outlive this object: its items must not keep the frames.
    Display.SlumpGraph().SetSynchronizeLayoutSettingFrame(nullptr);
    Display.CoinPayoutLog().SetSynchronizeLayoutSettingFrame(nullptr);
}

void TLayoutFileManager::ApplyWholeLayout() {
    // The window repaints between the steps of an apply; a layout replaced meanwhile is applied
    // again once this apply is done.
    if (ApplyingWholeLayout) {
        ReapplyPending = true;
        return;
    }
    ApplyingWholeLayout = true;
    // If a load happens while the splash is showing, the nested call only sets ReapplyPending.
    // This loop then runs once more with the newest document, so applies never nest.
    do {
        ReapplyPending = false;
        // An empty caption means no load set one, so the file-loading caption is used. Clearing it
        // makes a repeat pass use either a newly set caption or the default, never a stale one.
        const QString caption = SplashCaption.isEmpty() ? SplashCaption_File : SplashCaption;
        SplashCaption.clear();
        Display.ApplyLayoutDocumentWithSplash(Model.Document(), Model.LayoutFolder(), caption);
    } while (ReapplyPending);
    ApplyingWholeLayout = false;
}

bool TLayoutFileManager::LoadLayoutFromFile(const QString& path) {
    QString error;
    std::optional<TLayoutDocument> document = ReadLayoutFile(path, &error);
    // When reading fails, the model is never touched, so the current layout stays as it was.
    if (!document) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, LoadErrorCaption, LoadErrorText.arg(path, error));
        return false;
    }
    SplashCaption = SplashCaption_File;
    Model.ReplaceDocument(std::move(*document), Folder);
    return true;
}

void TLayoutFileManager::LoadAppDefaultLayout() {
    SplashCaption = SplashCaption_Default;
    Model.ReplaceDocument(BuildAppDefaultLayout(), Folder);
}

bool TLayoutFileManager::SaveLayout(const QString& path) {
    QString error;
    if (SaveLayoutFile(Model.Document(), path, &error))
        return true;
    Messages.ShowMyMsgDialog(TMsgDialogType::Error, SaveErrorCaption, SaveErrorText.arg(path, error));
    return false;
}

bool TLayoutFileManager::LoadLayoutFileFromLayoutFolder(const QString& fileName) {
    // Only files inside the layout folder: the name comes from a settings file.
    if (fileName.isEmpty() || QDir::isAbsolutePath(fileName))
        return false;
    // cleanPath folds ".." segments, so "../x.RLBK_Layout" ends up outside the folder and fails
    // the prefix test. The added '/' stops a sibling folder such as "LayoutX" from matching
    // "Layout". isFile rejects folders and missing files, all without a message.
    const QString folder = QDir::cleanPath(QDir(Folder).absolutePath());
    const QString path = QDir::cleanPath(QDir(folder).filePath(fileName));
    if (!path.startsWith(folder + u'/') || !QFileInfo(path).isFile())
        return false;
    return LoadLayoutFromFile(path);
}
