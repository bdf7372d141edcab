/*
 * A settings window for a log grid (a QTableView): one check box per model column shows or hides
 * that column, buttons reset column order and width through hooks or pick the grid font, and a
 * colour group edits the colour mode, background opacity and per-kind text and background colours
 * through Hooks.Colors and Hooks.SetColors. A bonus filter group is built only when Hooks.Filter
 * is set. TakeState copies the grid's and the hooks' current values into the controls while
 * Updating is true, so that setting them does not feed back through their own signal handlers; it
 * runs after construction and on each show. EnablePresets adds a file menu that loads and saves
 * the owner's settings as preset files through a TFormSettingsStore.
 */
#include "datalog/ui/formloggridsetting.h"

#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/settingsdocument.h"
#include "core/ui/formsettingsstore.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString ColumnsGroup = QStringLiteral("表示項目");
const QString AllShownText = QStringLiteral("全て表示");
const QString AllHiddenText = QStringLiteral("全て非表示");
const QString OrderResetText = QStringLiteral("列の並び順をリセット");
const QString WidthResetText = QStringLiteral("列の幅をリセット");
const QString FontText = QStringLiteral("フォントの選択");
const QString ColorsGroup = QStringLiteral("背景色");
const QString ModeLabel = QStringLiteral("背景色の種類");
const QStringList ModeTexts = {QStringLiteral("ボーナス信号別"), QStringLiteral("ボーナス種別")};
const QString OpacityLabel = QStringLiteral("背景色の不透明度(%)");
const QString ColorResetText = QStringLiteral("色をリセット");
const QString BonusItemsGroup = QStringLiteral("表示するボーナス");
const QString NotReachedText = QStringLiteral("枚数未達");
const QString CloseText = QStringLiteral("閉じる");
const QString KindColorsGroup = QStringLiteral("色の設定");
const QString TextColorText = QStringLiteral("文字色");
const QString BGColorText = QStringLiteral("背景色");
const QString CopySlumpGraphText = QStringLiteral("スランプグラフの色設定からコピー");
const QString ColorDialogTitle = QStringLiteral("%1の%2");
const QString FileMenu = QStringLiteral("ファイル");
const QString FileErrorCaption = QStringLiteral("ファイルエラー");
const QString FileErrorText =
    QStringLiteral("設定ファイルを処理できませんでした。\r\n\r\nファイル：%1\r\n理由：%2");
const QString WrongDocumentText = QStringLiteral("この画面の設定ファイルではありません");
// Check boxes per row of the column switch grid; column c goes to row c / 4 and column c % 4, so
// 10 columns fill rows 0 to 2.
constexpr int SwitchColumns = 4;
// Number of side-by-side label, text-button and background-button triplets in the kind colour
// grid.
constexpr int ColorKindColumns = 2;

// Pairs a bonus kind with its caption; Name is UTF-8 text and is turned into a QString with
// fromUtf8.
struct TKindName {
    TSlumpGraphTargetBonusType Kind;
    const char* Name;
};
using enum TSlumpGraphTargetBonusType;
// Listed for every grid; the detail kinds below are appended only when Hooks.Kinds is
// SignalAndDetail.
const TKindName SignalKindNames[] = {
    {sgtbtNormal_Normal, "通常"},
    {sgtbtSignal_BIG, "BIG信号"},
    {sgtbtSignal_REG, "REG信号"},
    {sgtbtSignal_ART, "ART信号"},
    {sgtbtSignal_OPT, "OPT信号"},
    {sgtbtSignal_NowChecking, "判定中(信号)"},
    {sgtbtSignal_NotReached, "枚数未達(信号)"},
};
const TKindName DetailKindNames[] = {
    {sgtbtDetail_BIG, "ＢＩＧ"},
    {sgtbtDetail_NBB, "ＮＢＢ"},
    {sgtbtDetail_SBB, "ＳＢＢ"},
    {sgtbtDetail_HBB, "ＨＢＢ"},
    {sgtbtDetail_REG, "ＲＥＧ"},
    {sgtbtDetail_MID, "ＭＩＤ"},
    {sgtbtDetail_ART, "ＡＲＴ"},
    {sgtbtDetail_AT, "ＡＴ"},
    {sgtbtDetail_RT, "ＲＴ"},
    {sgtbtDetail_CT, "ＣＴ"},
    {sgtbtDetail_SIN, "ＳＩＮ"},
    {sgtbtDetail_NEW, "ＮＥＷ"},
    {sgtbtDetail_ETC, "ＥＴＣ"},
    {sgtbtDetail_NowChecking, "判定中(種別)"},
    {sgtbtDetail_NotReached, "枚数未達(種別)"},
};

// The slump graph has colours for the signal and detail kinds, none for normal rows.
bool SlumpGraphHasColor(TSlumpGraphTargetBonusType kind) {
    // The range test relies on declaration order: every enumerator declared from sgtbtSignal_BIG
    // through sgtbtDetail_NotReached counts as having a slump graph colour.
    return kind >= sgtbtSignal_BIG && kind <= sgtbtDetail_NotReached;
}

// Builds a 28x14 swatch icon for a colour button: a 7-pixel checker, the colour on top, and a
// black one-pixel border.
QIcon ColorIcon(QRgb argb) {
    QPixmap pixmap(28, 14);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // A checker under the colour lets a transparent colour show as such.
    for (int x = 0; x < pixmap.width(); x += 7)
        for (int y = 0; y < pixmap.height(); y += 7)
            if ((x / 7 + y / 7) % 2 != 0)
                painter.fillRect(x, y, 7, 7, Qt::lightGray);
    // QPainter's default SourceOver composition blends the ARGB colour by its alpha, so a fully
    // transparent colour leaves the checker visible.
    painter.fillRect(pixmap.rect(), QColor::fromRgba(argb));
    painter.setPen(Qt::black);
    // The -1 adjustment keeps the right and bottom border lines inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}
} // namespace

// Qt::Window makes this a top-level window even when it has a parent; the column switches are
// built from the model's column count at this moment.
TForm_LogGridSetting::TForm_LogGridSetting(const QString& caption, QTableView& grid, THooks hooks,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), Grid(grid), Hooks(std::move(hooks)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);

    auto* columns = new QGroupBox(ColumnsGroup, this);
    auto* columnsLayout = new QVBoxLayout(columns);
    auto* switches = new QGridLayout;
    QAbstractItemModel* model = Grid.model();
    // Switch index c is captured so toggling it hides or shows that same view column; a column
    // with an empty header is captioned "No.".
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString header = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        auto* check = new QCheckBox(header.isEmpty() ? QStringLiteral("No.") : header, columns);
        switches->addWidget(check, c / SwitchColumns, c % SwitchColumns);
        connect(check, &QCheckBox::toggled, this, [this, c](bool on) {
            // Updating is true while TakeState sets check states from the grid, so those changes
            // are not written back through setColumnHidden.
            if (!Updating)
                Grid.setColumnHidden(c, !on);
        });
        ColumnSwitches.push_back(check);
    }
    columnsLayout->addLayout(switches);
    auto* columnButtons = new QHBoxLayout;
    // Creates a button in the given row and connects its click; the generic onClick lets each
    // lambda be passed as it is.
    auto addButton = [this](QBoxLayout* row, const QString& text, auto onClick) {
        auto* button = new QPushButton(text, this);
        connect(button, &QPushButton::clicked, this, onClick);
        row->addWidget(button);
    };
    // SetAllColumns only changes check states; each box whose state actually changes emits
    // toggled, which hides or shows its column.
    addButton(columnButtons, AllShownText, [this] { SetAllColumns(true); });
    addButton(columnButtons, AllHiddenText, [this] { SetAllColumns(false); });
    addButton(columnButtons, OrderResetText, [this] {
        if (Hooks.ColumnOrderReset)
            Hooks.ColumnOrderReset();
    });
    addButton(columnButtons, WidthResetText, [this] {
        if (Hooks.ColumnWidthReset)
            Hooks.ColumnWidthReset();
    });
    addButton(columnButtons, FontText, [this] {
        bool ok = false;
        // The dialog starts from the grid's current font; on cancel ok stays false and the font is
        // left unchanged.
        const QFont font = QFontDialog::getFont(&ok, Grid.font(), this);
        if (ok)
            Grid.setFont(font);
    });
    columnButtons->addStretch(1);
    columnsLayout->addLayout(columnButtons);
    layout->addWidget(columns);

    auto* colors = new QGroupBox(ColorsGroup, this);
    auto* colorsLayout = new QHBoxLayout(colors);
    colorsLayout->addWidget(new QLabel(ModeLabel, colors));
    ModeBox = new QComboBox(colors);
    ModeBox->addItems(ModeTexts);
    colorsLayout->addWidget(ModeBox);
    colorsLayout->addWidget(new QLabel(OpacityLabel, colors));
    OpacityBox = new QSpinBox(colors);
    OpacityBox->setRange(0, 100);
    colorsLayout->addWidget(OpacityBox);
    // Reset replaces only the colour table with TLogRowColors::Defaults(), keeping the mode and
    // opacity returned by Hooks.Colors.
    addButton(colorsLayout, ColorResetText, [this] {
        if (!Hooks.Colors)
            return;
        TLogRowColors colors = Hooks.Colors();
        colors.Colors = TLogRowColors::Defaults();
        Hooks.SetColors(colors);
        ShowColors();
    });
    colorsLayout->addStretch(1);
    // Mode and opacity changes both go through ApplyColors, which writes both values together.
    connect(ModeBox, &QComboBox::currentIndexChanged, this, [this] { ApplyColors(); });
    connect(OpacityBox, &QSpinBox::valueChanged, this, [this] { ApplyColors(); });
    layout->addWidget(colors);

    auto* kindColors = new QGroupBox(KindColorsGroup, this);
    auto* kindLayout = new QVBoxLayout(kindColors);
    auto* kindGrid = new QGridLayout;
    std::vector<TKindName> kinds(std::begin(SignalKindNames), std::end(SignalKindNames));
    if (Hooks.Kinds == LogGridSettings::TColorKinds::SignalAndDetail)
        kinds.insert(kinds.end(), std::begin(DetailKindNames), std::end(DetailKindNames));
    // Kinds fill the grid column-major with rows = ceil(count / 2): 7 signal kinds give 4 rows, so
    // i = 5 lands on row 1, grid column 3; with detail kinds, 22 entries give 11 rows.
    const int rows = (static_cast<int>(kinds.size()) + ColorKindColumns - 1) / ColorKindColumns;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const TKindName& kind = kinds[static_cast<std::size_t>(i)];
        const QString name = QString::fromUtf8(kind.Name);
        const int row = i % rows;
        // Each kind takes three grid columns: its label, the text colour button and the background
        // colour button.
        const int column = (i / rows) * 3;
        kindGrid->addWidget(new QLabel(name, kindColors), row, column);
        TColorButtons buttons{kind.Kind, name, new QPushButton(TextColorText, kindColors),
                              new QPushButton(BGColorText, kindColors)};
        // The kind is captured by value so each button opens the chooser for its own kind.
        connect(buttons.Text, &QPushButton::clicked, this, [this, k = kind.Kind] { ChooseColor(k, false); });
        connect(buttons.Background, &QPushButton::clicked, this,
                [this, k = kind.Kind] { ChooseColor(k, true); });
        kindGrid->addWidget(buttons.Text, row, column + 1);
        kindGrid->addWidget(buttons.Background, row, column + 2);
        ColorButtons.push_back(buttons);
    }
    kindLayout->addLayout(kindGrid);
    // Enabled or disabled later by SetSlumpGraphColorSource according to whether a source was
    // given.
    CopySlumpGraphButton = new QPushButton(CopySlumpGraphText, kindColors);
    CopySlumpGraphButton->setEnabled(false); // until the slump graph is handed in
    connect(CopySlumpGraphButton, &QPushButton::clicked, this, &TForm_LogGridSetting::CopySlumpGraphColors);
    kindLayout->addWidget(CopySlumpGraphButton, 0, Qt::AlignLeft);
    layout->addWidget(kindColors);

    // The filter controls exist only when Hooks.Filter is set; TakeState and ApplyFilter read
    // CounterSwitches by index 0 to BonusCounterCount - 1, matching the captions numbered from 1.
    if (Hooks.Filter) {
        auto* items = new QGroupBox(BonusItemsGroup, this);
        auto* itemsLayout = new QHBoxLayout(items);
        for (int n = 1; n <= BonusCounterCount; ++n) {
            auto* check = new QCheckBox(QStringLiteral("ボーナス%1").arg(n), items);
            connect(check, &QCheckBox::toggled, this, [this] { ApplyFilter(); });
            itemsLayout->addWidget(check);
            CounterSwitches.push_back(check);
        }
        NotReachedSwitch = new QCheckBox(NotReachedText, items);
        connect(NotReachedSwitch, &QCheckBox::toggled, this, [this] { ApplyFilter(); });
        itemsLayout->addWidget(NotReachedSwitch);
        itemsLayout->addStretch(1);
        layout->addWidget(items);
    } else {
        ModeBox->setEnabled(false); // the games log colours rows by their signal only
    }

    auto* close = new QPushButton(CloseText, this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Fills the controls from the current state once every widget exists.
    TakeState();
}

// Re-reads the state on each show so the controls reflect the current grid and hook values rather
// than those taken when last shown.
void TForm_LogGridSetting::showEvent(QShowEvent* event) {
    TakeState();
    QWidget::showEvent(event);
}

// Setting ModeBox, OpacityBox and the check boxes emits their change signals; with Updating true
// the handlers return early instead of writing a half-updated state back.
void TForm_LogGridSetting::TakeState() {
    Updating = true;
    for (std::size_t c = 0; c < ColumnSwitches.size(); ++c)
        ColumnSwitches[c]->setChecked(!Grid.isColumnHidden(static_cast<int>(c)));
    if (Hooks.Colors) {
        const TLogRowColors colors = Hooks.Colors();
        // Combo index 1 stands for sgbtbgcmBonusDetail and any other mode shows as 0, the same
        // mapping ApplyColors uses in reverse.
        ModeBox->setCurrentIndex(colors.Mode == TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail ? 1 : 0);
        OpacityBox->setValue(colors.BGColorOpacityPercent);
    }
    ShowColors();
    if (Hooks.Filter) {
        const TBonusLogFilter filter = Hooks.Filter();
        for (int n = 0; n < BonusCounterCount; ++n)
            CounterSwitches[static_cast<std::size_t>(n)]->setChecked(filter.ShowBonusCounter[n]);
        NotReachedSwitch->setChecked(filter.ShowBonusNotReached);
    }
    Updating = false;
}

// No Updating guard here, so each box whose state changes applies its column visibility to the
// grid.
void TForm_LogGridSetting::SetAllColumns(bool shown) {
    for (QCheckBox* check : ColumnSwitches)
        check->setChecked(shown);
}

// Starts from the current colours so the per-kind colour table is kept and only the mode and
// opacity change.
void TForm_LogGridSetting::ApplyColors() {
    if (Updating || !Hooks.Colors)
        return;
    TLogRowColors colors = Hooks.Colors();
    colors.Mode = ModeBox->currentIndex() == 1 ? TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail
                                               : TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusSignal;
    colors.BGColorOpacityPercent = OpacityBox->value();
    Hooks.SetColors(colors);
}

// Builds the filter only from the check boxes; any other TBonusLogFilter fields take whatever its
// default construction gives.
void TForm_LogGridSetting::ApplyFilter() {
    if (Updating || !Hooks.SetFilter)
        return;
    TBonusLogFilter filter;
    for (int n = 0; n < BonusCounterCount; ++n)
        filter.ShowBonusCounter[n] = CounterSwitches[static_cast<std::size_t>(n)]->isChecked();
    filter.ShowBonusNotReached = NotReachedSwitch->isChecked();
    Hooks.SetFilter(filter);
}

// Refreshes the swatch icons of every kind button from the colour table, indexed by the kind's
// enum value.
void TForm_LogGridSetting::ShowColors() {
    if (!Hooks.Colors)
        return;
    const TLogRowColors colors = Hooks.Colors();
    for (const TColorButtons& buttons : ColorButtons) {
        const TGridCellColor& color = colors.Colors[static_cast<std::size_t>(buttons.Kind)];
        buttons.Text->setIcon(ColorIcon(color.TextColor));
        buttons.Background->setIcon(ColorIcon(color.BGColor));
    }
}

// Linear search over the built buttons; returns nullptr for a kind without a button, such as a
// detail kind when only signal kinds are shown.
QPushButton* TForm_LogGridSetting::ColorButton(TSlumpGraphTargetBonusType kind, bool background) const {
    for (const TColorButtons& buttons : ColorButtons) {
        if (buttons.Kind == kind)
            return background ? buttons.Background : buttons.Text;
    }
    return nullptr;
}

// Edits a copy of the colours and hands the whole struct to SetColors; a kind whose index lies
// outside the table is ignored, and the caption is empty if no button carries that kind.
void TForm_LogGridSetting::ChooseColor(TSlumpGraphTargetBonusType kind, bool background) {
    if (!Hooks.Colors || !Hooks.SetColors)
        return;
    const auto index = static_cast<std::size_t>(kind);
    TLogRowColors colors = Hooks.Colors();
    if (index >= colors.Colors.size())
        return;
    QString name;
    for (const TColorButtons& buttons : ColorButtons) {
        if (buttons.Kind == kind)
            name = buttons.Name;
    }
    // target refers into the local copy, so the chosen colour reaches the hooks only through the
    // SetColors call below.
    QRgb& target = background ? colors.Colors[index].BGColor : colors.Colors[index].TextColor;
    const QString title = ColorDialogTitle.arg(name, background ? BGColorText : TextColorText);
    std::optional<QColor> chosen;
    // A ColorChooser, when set, replaces the dialog; an empty optional or an invalid colour
    // cancels without changes.
    if (ColorChooser) {
        chosen = ColorChooser(QColor::fromRgba(target), title);
    } else {
        const QColor picked =
            QColorDialog::getColor(QColor::fromRgba(target), this, title, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            chosen = picked;
    }
    if (!chosen || !chosen->isValid())
        return;
    // rgba() keeps the alpha channel along with the colour.
    target = chosen->rgba();
    Hooks.SetColors(colors);
    ShowColors();
}

// An empty source disables the copy button, so CopySlumpGraphColors is reached only with a source
// set.
void TForm_LogGridSetting::SetSlumpGraphColorSource(TSlumpGraphColorSource source) {
    SlumpGraphColor = std::move(source);
    CopySlumpGraphButton->setEnabled(static_cast<bool>(SlumpGraphColor));
}

// Copies only background colours, and only for kinds in SlumpGraphHasColor's range; text colours
// and sgtbtNormal_Normal are kept, while kinds without a button here are still updated.
void TForm_LogGridSetting::CopySlumpGraphColors() {
    if (!SlumpGraphColor || !Hooks.Colors || !Hooks.SetColors)
        return;
    TLogRowColors colors = Hooks.Colors();
    for (int k = 0; k < BonusTypeColorCount; ++k) {
        const auto kind = static_cast<TSlumpGraphTargetBonusType>(k);
        if (SlumpGraphHasColor(kind))
            colors.Colors[static_cast<std::size_t>(k)].BGColor = SlumpGraphColor(kind);
    }
    Hooks.SetColors(colors);
    ShowColors();
}

// Keeps pointers to owner, store, folders and messages, so these objects must outlive this window;
// the preset menu exists only after this call.
void TForm_LogGridSetting::EnablePresets(TFormSettingsOwner& owner, TFormSettingsStore& store,
                                         const TAppFolders& folders, TMessagePresenter& messages,
                                         TPresetFiles files) {
    PresetOwner = &owner;
    Store = &store;
    Folders = &folders;
    Messages = &messages;
    Presets = std::move(files);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(FileMenu);
    layout()->setMenuBar(menuBar);
    connect(file->addAction(Presets.LoadText), &QAction::triggered, this, [this] {
        const QString path = PresetPath(false);
        if (!path.isEmpty())
            LoadPreset(path);
    });
    connect(file->addAction(Presets.SaveText), &QAction::triggered, this, [this] {
        QString path = PresetPath(true);
        if (path.isEmpty())
            return;
        // A path without the preset extension gets it appended, compared case-insensitively:
        // "mine" becomes "mine" plus Presets.Extension.
        if (!path.endsWith(Presets.Extension, Qt::CaseInsensitive))
            path += Presets.Extension;
        SavePreset(path);
    });
}

// Creates the preset folder first so the dialogs can open in it; an empty result means the user
// cancelled and the callers do nothing.
QString TForm_LogGridSetting::PresetPath(bool save) {
    const QString folder = Folders->Path(Presets.Folder);
    QDir().mkpath(folder);
    if (FileChooser)
        return FileChooser(save);
    return save ? QFileDialog::getSaveFileName(this, Presets.SaveText, folder, Presets.Filter)
                : QFileDialog::getOpenFileName(this, Presets.LoadText, folder, Presets.Filter);
}

// Each failure (open, parse, wrong root tag, or Store->Read) ends in one error dialog naming the
// path and the reason, and returns false.
bool TForm_LogGridSetting::LoadPreset(const QString& path) {
    if (!PresetOwner)
        return false;
    QFile file(path);
    QString error;
    bool loaded = false;
    if (file.open(QIODevice::ReadOnly)) {
        // One byte past the largest document is enough for the parser to refuse a larger file.
        const QByteArray bytes = file.read(SettingsDocument::MaxDocumentBytes + 1);
        SettingsDocument::TParseError parseError;
        const std::optional<QDomDocument> document = SettingsDocument::Parse(bytes, &parseError);
        if (!document)
            error = parseError.Message;
        else if (document->documentElement().tagName() != PresetOwner->FormSettingRootTag())
            error = WrongDocumentText; // another window's settings would be read as this one's
        else
            loaded = Store->Read(*PresetOwner, bytes, WindowPlacement::TUsePosition::No, &error);
    } else {
        error = file.errorString();
    }
    if (!loaded) {
        Messages->ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption, FileErrorText.arg(path, error));
        return false;
    }
    // After a successful load the controls are refreshed from the newly applied settings.
    TakeState();
    return true;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves any existing preset file unchanged.
bool TForm_LogGridSetting::SavePreset(const QString& path) {
    if (!PresetOwner)
        return false;
    const QByteArray bytes = Store->Write(*PresetOwner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Messages->ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                  FileErrorText.arg(path, file.errorString()));
        return false;
    }
    return true;
}
