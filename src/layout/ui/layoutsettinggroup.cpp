/*
 * Provides a collapsible settings frame for one layout section whose body is built lazily on the
 * first open. BuildBody walks the key table of the section's family and picks a control for each
 * key through CreateControl: image-index and payout-icon keys get their own lists, and every other
 * key gets a control chosen by its value kind. Each control is stored in Controls under its key,
 * and Refresh then copies the model's values into all of them with their signals blocked. User
 * edits go through Change, which writes to the editor and refreshes again. The model's
 * SectionChanged (filtered to this section) and DocumentReplaced signals also call Refresh, which
 * does nothing until the body exists.
 */
#include "layout/ui/layoutsettinggroup.h"

#include "layout/itemlooks.h"
#include "layout/layoutmodel.h"
#include "layout/ui/digitimagesets.h"
#include "layout/ui/displayfonts.h"
#include "layout/ui/layouteditor.h"
#include "layout/ui/layouteditortexts.h"
#include "layout/ui/maindisplay.h"
#include "layout/ui/payouticonstore.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace T = TLayoutEditorTexts;

// The font name row stands for the font's name, size and style together; FontStyle never gets a
// control of its own.
const QString KeyFontName = QStringLiteral("FontName");
const QString KeyFontSize = QStringLiteral("FontSize");
const QString KeyFontStyle = QStringLiteral("FontStyle");
// These three keys feed the area size calculator; digits are stored as one less than the count
// that is used.
const QString KeyBaseDigits = QStringLiteral("TypeImage_CalcAreaSize_BaseDigits");
const QString KeyBaseWidth = QStringLiteral("TypeImage_CalcAreaSize_BaseWidth");
const QString KeyBaseHeight = QStringLiteral("TypeImage_CalcAreaSize_BaseHeight");
// Any key with this prefix gets an image set list, whatever its kind; CalcAreaSize reads the
// prefix plus "Normal".
const QString ImageIndexKeyPrefix = QStringLiteral("TypeImage_ImageIndex_");

// The payout count of an icon table key ("SignalTypeBIG_PayoutCount3_IconType"), or -1.
int PayoutCountOfIconKey(const QString& key) {
    // The expression is static, so it is compiled once. The family part must be letters only, and
    // the whole key must match. -1 is the "not an icon key" answer, so "PayoutCount0" still counts
    // as an icon key with count 0.
    static const QRegularExpression Pattern(
        QStringLiteral("^SignalType[A-Za-z]+_PayoutCount(\\d+)_IconType$"));
    const QRegularExpressionMatch match = Pattern.match(key);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A string key ending in FileName gets a file field with browse and clear buttons instead of a
// plain text line.
bool IsFileKey(const QString& key) {
    return key.endsWith(QStringLiteral("FileName"));
}

// TLayoutValue is a variant. Each accessor returns a neutral value (0, an empty string, false)
// when the variant holds another type, so a kind mismatch never throws.
std::int32_t IntegerOf(const TLayoutValue& value) {
    const auto* number = std::get_if<std::int32_t>(&value);
    return number != nullptr ? *number : 0;
}

QString TextOf(const TLayoutValue& value) {
    const auto* text = std::get_if<QString>(&value);
    return text != nullptr ? *text : QString();
}

bool BooleanOf(const TLayoutValue& value) {
    const auto* flag = std::get_if<bool>(&value);
    return flag != nullptr && *flag;
}

// Colours are stored as int32 holding the ARGB bits, and the cast reinterprets them. For example,
// -1 becomes 0xFFFFFFFF.
QColor ColourOf(const TLayoutValue& value) {
    return QColor::fromRgba(static_cast<QRgb>(IntegerOf(value)));
}

void ShowColour(QPushButton& button, const QColor& colour) {
    // The text is 8 zero-padded upper-case hex digits, so 0x00FF0000 shows as "00FF0000". The text
    // turns white only for a fill that is fairly opaque and dark; a dark but mostly transparent
    // colour keeps black text over the light panel.
    button.setText(QStringLiteral("%1").arg(colour.rgba(), 8, 16, QLatin1Char('0')).toUpper());
    // A checkerboard would show the alpha; a light border keeps a transparent colour visible.
    button.setStyleSheet(QStringLiteral("QPushButton { background-color: rgba(%1,%2,%3,%4); color: %5; "
                                        "border: 1px solid #808080; padding: 2px 8px; }")
                             .arg(colour.red())
                             .arg(colour.green())
                             .arg(colour.blue())
                             .arg(colour.alpha())
                             .arg(colour.alpha() > 96 && colour.lightness() < 128 ? QStringLiteral("white")
                                                                                  : QStringLiteral("black")));
}

} // namespace

// The frame's object name is the section name. The header's toggled signal drives SetOpen, so
// clicking the title bar opens or closes the group.
TLayoutSettingGroup::TLayoutSettingGroup(TLayoutEditor& editor, const TLayoutSectionEntry& section,
                                         QWidget* parent)
    : QFrame(parent), Editor(editor), SectionEntry(section) {
    setFrameShape(QFrame::StyledPanel);
    setObjectName(section.Name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    Header = new QToolButton(this);
    Header->setText(T::SectionTitle(section));
    Header->setCheckable(true);
    Header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Header->setArrowType(Qt::RightArrow);
    Header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Header->setAutoRaise(true);
    layout->addWidget(Header);
    connect(Header, &QToolButton::toggled, this, &TLayoutSettingGroup::SetOpen);

    // The model reports every section's changes; only this section's name triggers a refresh, and
    // a never-opened group ignores it because Refresh returns early.
    connect(&editor.Model(), &TLayoutModel::SectionChanged, this, [this](const QString& changed) {
        if (changed == SectionEntry.Name)
            Refresh();
    });
    connect(&editor.Model(), &TLayoutModel::DocumentReplaced, this, &TLayoutSettingGroup::Refresh);
}

// isVisibleTo(this) answers whether the body is switched open, even while the group itself is
// hidden or off screen.
bool TLayoutSettingGroup::IsOpen() const {
    return Body != nullptr && Body->isVisibleTo(this);
}

// SetOpen is both the header's slot and callable from code. The blocker keeps setChecked from
// emitting toggled again and re-entering this method.
void TLayoutSettingGroup::SetOpen(bool open) {
    // BuildBody ends with Refresh, so the controls hold the model's values before they are first
    // shown.
    if (open && Body == nullptr)
        BuildBody();
    {
        const QSignalBlocker blocker(Header);
        Header->setChecked(open);
    }
    Header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    // Closing a group that was never opened leaves Body null; only the header changes.
    if (Body != nullptr)
        Body->setVisible(open);
}

void TLayoutSettingGroup::BuildBody() {
    Body = new QWidget(this);
    auto* form = new QFormLayout(Body);
    // The 16-pixel left margin indents the rows under the header's arrow.
    form->setContentsMargins(16, 2, 4, 4);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // The rows follow the order of the family's key table.
    for (const TLayoutKeyDef& def : LayoutKeyTable(SectionEntry.Family).Keys()) {
        // The font's name, size and style are chosen together in the font dialog.
        if (def.Key == KeyFontStyle)
            continue;
        // The font button takes the FontName row and shows family and size; the skipped FontStyle
        // is edited through its dialog.
        QWidget* control = def.Key == KeyFontName ? CreateFontButton() : CreateControl(def);
        control->setObjectName(def.Key);
        // Controls is what Refresh walks. The calculator buttons are not in it, since they hold no
        // value.
        Controls.insert(def.Key, control);
        form->addRow(T::KeyLabel(def.Key), control);
        // The area size calculator sits under the digit size it uses.
        if (def.Key == KeyBaseHeight && SectionEntry.Family == TLayoutSectionFamily::lsfCounterValue) {
            auto* row = new QWidget(Body);
            auto* buttons = new QHBoxLayout(row);
            buttons->setContentsMargins(0, 0, 0, 0);
            auto* fromBase = new QPushButton(T::CalcAreaSize, row);
            fromBase->setToolTip(T::CalcAreaSize_FromBase);
            auto* fromImage = new QPushButton(T::CalcAreaSize, row);
            fromImage->setToolTip(T::CalcAreaSize_FromImage);
            fromBase->setObjectName(QStringLiteral("CalcAreaSize_FromBase"));
            fromImage->setObjectName(QStringLiteral("CalcAreaSize_FromImage"));
            buttons->addWidget(fromBase);
            buttons->addWidget(fromImage);
            buttons->addStretch(1);
            // Both buttons carry the same text; only their tooltips and object names tell them
            // apart.
            connect(fromBase, &QPushButton::clicked, this,
                    [this] { CalcAreaSize(TAreaSizeBase::asbBaseSize); });
            connect(fromImage, &QPushButton::clicked, this,
                    [this] { CalcAreaSize(TAreaSizeBase::asbNormalImageSet); });
            form->addRow(T::CalcAreaSize_Label, row);
        }
    }
    // layout() is the vertical layout from the constructor, so the body goes under the header.
    layout()->addWidget(Body);
    Refresh();
}

// The checks on the key name come before the kind, so image-index and icon-table keys get their
// lists whatever their Kind says.
QWidget* TLayoutSettingGroup::CreateControl(const TLayoutKeyDef& def) {
    const QString key = def.Key;
    if (key.startsWith(ImageIndexKeyPrefix))
        return CreateImageSetList(def);
    if (PayoutCountOfIconKey(key) >= 0)
        return CreateIconList(def);
    switch (def.Kind) {
    case TLayoutValueKind::lvkInteger: {
        auto* box = new QSpinBox(Body);
        box->setRange(def.Min, def.Max);
        // Without keyboard tracking, typed digits emit valueChanged only on Enter or focus loss,
        // while the arrows emit each step.
        box->setKeyboardTracking(false);
        // operator[] inserts an empty entry on the first change of an editing run, which then gets
        // a fresh merge key. Later changes reuse it until editingFinished removes it, so three
        // arrow clicks before leaving the box share one key.
        connect(box, &QSpinBox::valueChanged, this, [this, key](int value) {
            // The steps of one editing of a box are one undo step.
            QString& mergeKey = SpinMergeKeys[key];
            if (mergeKey.isEmpty())
                mergeKey = Editor.NewMergeKey();
            Change(key, value, mergeKey);
        });
        connect(box, &QSpinBox::editingFinished, this, [this, key] { SpinMergeKeys.remove(key); });
        return box;
    }
    case TLayoutValueKind::lvkBoolean: {
        auto* check = new QCheckBox(Body);
        connect(check, &QCheckBox::toggled, this, [this, key](bool on) { Change(key, on); });
        return check;
    }
    case TLayoutValueKind::lvkPopupIndex: {
        auto* combo = new QComboBox(Body);
        // Named choices are padded with numbers up to Max and cut to Max + 1 items. For example,
        // Max 4 with two names lists both names, then "2", "3", "4".
        QStringList choices = T::KeyChoices(key);
        for (int i = choices.size(); i <= def.Max; ++i)
            choices << QString::number(i);
        combo->addItems(choices.mid(0, def.Max + 1));
        // An index of -1 only comes from an empty or cleared list and is not written.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, key](int index) {
            if (index >= 0)
                Change(key, index);
        });
        return combo;
    }
    case TLayoutValueKind::lvkColour:
        return CreateColourButton(def);
    case TLayoutValueKind::lvkString:
        if (IsFileKey(key))
            return CreateFileField(def);
        // This is reached for string keys not ending in FileName. The text is sent on Enter or
        // focus loss, not per keystroke.
        auto* edit = new QLineEdit(Body);
        connect(edit, &QLineEdit::editingFinished, this, [this, key, edit] { Change(key, edit->text()); });
        return edit;
    }
    // A kind the switch does not handle gets an empty placeholder; Refresh finds nothing in it to
    // fill.
    return new QWidget(Body);
}

// The list starts empty and is filled by FillImageSetList in Refresh. Item data holds the set
// index, not the row, because empty sets are left out.
QWidget* TLayoutSettingGroup::CreateImageSetList(const TLayoutKeyDef& def) {
    auto* list = new QComboBox(Body);
    list->setToolTip(T::ChooseImageSet);
    list->setIconSize(QSize(64, 20));
    const QString key = def.Key;
    // activated fires only for user picks, so the programmatic refills in Refresh never write
    // back.
    connect(list, &QComboBox::activated, this, [this, key, list](int index) {
        if (index >= 0)
            Change(key, list->itemData(index).toInt());
    });
    // User digit images come and go with the layout.
    connect(&Editor.Display().DigitImageSets(), &TDigitImageSets::SetsChanged, list, [this] { Refresh(); });
    return list;
}

void TLayoutSettingGroup::FillImageSetList(QComboBox& list, int current) const {
    list.clear();
    const TDigitImageSets& sets = Editor.Display().DigitImageSets();
    // Built-in and user sets are numbered from 1 within their own range, so index FirstUserSet is
    // listed as user set 1.
    for (int index = 0; index < TDigitImageSets::SetCount; ++index) {
        const bool user = index >= TDigitImageSets::FirstUserSet;
        const QString name = user ? T::ImageSetUser.arg(index - TDigitImageSets::FirstUserSet + 1)
                                  : T::ImageSetBuiltIn.arg(index + 1);
        // A set without a picture cannot be chosen; the current one stays listed so it is not lost.
        if (sets.IsEmpty(index)) {
            if (index == current)
                list.addItem(name + T::ImageSetEmpty, index);
            continue;
        }
        // The sample is the digits "0123" drawn with the set, scaled down into the 64×20 icon size
        // while keeping its aspect ratio.
        const QImage sample = RenderCounterPicture(sets.Set(index), QStringLiteral("0123"), 4);
        list.addItem(QIcon(QPixmap::fromImage(
                         sample.scaled(list.iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation))),
                     name, index);
    }
    // findData gives -1, meaning no selection, when current is not a set index at all.
    list.setCurrentIndex(list.findData(current));
}

QWidget* TLayoutSettingGroup::CreateIconList(const TLayoutKeyDef& def) {
    auto* list = new QComboBox(Body);
    list->setIconSize(QSize(24, 24));
    const QString key = def.Key;
    connect(list, &QComboBox::activated, this, [this, key, list](int index) {
        if (index >= 0)
            Change(key, list->itemData(index).toInt());
    });
    connect(&Editor.Display().PayoutIconStore(), &TPayoutIconStore::Changed, list, [this] { Refresh(); });
    return list;
}

void TLayoutSettingGroup::FillIconList(QComboBox& list, const QString& key, int current) const {
    list.clear();
    const TPayoutIconStore& store = Editor.Display().PayoutIconStore();
    // The payout count from the key picks the picture for the Number icon, so each table cell
    // previews its own count.
    const int count = PayoutCountOfIconKey(key);
    for (const T::TIconChoice& choice : T::PayoutIconChoices()) {
        // A user icon that is not loaded cannot be chosen; the current one stays listed.
        const bool usable = choice.Code < static_cast<int>(TPayoutLogIconType::pliiUserIcon1) ||
                            store.SlotLoaded(choice.Code);
        if (!usable && choice.Code != current)
            continue;
        const QImage& picture = choice.Code == static_cast<int>(TPayoutLogIconType::pliiNumber)
                                    ? store.NumberPicture(count)
                                    : store.SlotPicture(choice.Code);
        list.addItem(QIcon(QPixmap::fromImage(picture)),
                     usable ? choice.Name : choice.Name + T::ImageSetEmpty, choice.Code);
    }
    // A stored code that matches no choice still gets a plain numbered item, so the value shows
    // and is kept.
    if (list.findData(current) < 0)
        list.addItem(QString::number(current), current);
    list.setCurrentIndex(list.findData(current));
}

// Starts from the stored base width and height. For the image-set base, an empty Normal set leaves
// those values and writes no base keys; otherwise the glyph size replaces them and is written back
// to the base keys.
void TLayoutSettingGroup::CalcAreaSize(TAreaSizeBase base) {
    const TLayoutModel& model = Editor.Model();
    const QString& section = SectionEntry.Name;
    int width = IntegerOf(model.Value(section, KeyBaseWidth));
    int height = IntegerOf(model.Value(section, KeyBaseHeight));
    TLayoutEditor::TKeyValues values;
    if (base == TAreaSizeBase::asbNormalImageSet) {
        const TDigitImageSet& set = Editor.Display().DigitImageSets().Set(
            IntegerOf(model.Value(section, ImageIndexKeyPrefix + QStringLiteral("Normal"))));
        if (!set.IsEmpty()) {
            width = set.GlyphWidth;
            height = set.GlyphHeight;
            values.emplace_back(KeyBaseWidth, width);
            values.emplace_back(KeyBaseHeight, height);
        }
    }
    // The digits key is stored one lower. For example, BaseDigits 3 gives 4 digits, so a base
    // width of 12 gives an AreaWidth of 48.
    const int digits = IntegerOf(model.Value(section, KeyBaseDigits)) + 1;
    values.emplace_back(QStringLiteral("AreaWidth"), width * digits);
    values.emplace_back(QStringLiteral("AreaHeight"), height);
    // All keys go in one ChangeValues call under the resize step name, and the following Refresh
    // shows the written base size and area.
    Editor.ChangeValues(section, values, QString(), T::Step_Resize);
    Refresh();
}

QWidget* TLayoutSettingGroup::CreateColourButton(const TLayoutKeyDef& def) {
    // The button's text and fill are set by ShowColour during Refresh.
    auto* button = new QPushButton(Body);
    button->setToolTip(T::ChooseColour);
    const QString key = def.Key;
    connect(button, &QPushButton::clicked, this, [this, key] { ChooseColour(key); });
    return button;
}

QWidget* TLayoutSettingGroup::CreateFileField(const TLayoutKeyDef& def) {
    auto* field = new QWidget(Body);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(field);
    // Refresh finds the text line by this object name, because the container widget matches none
    // of its casts.
    edit->setObjectName(QStringLiteral("FileName"));
    edit->setMinimumWidth(160);
    auto* browse = new QPushButton(T::ChooseFile, field);
    auto* clear = new QPushButton(T::ClearFile, field);
    row->addWidget(edit);
    row->addWidget(browse);
    row->addWidget(clear);
    const QString key = def.Key;
    connect(edit, &QLineEdit::editingFinished, this, [this, key, edit] { Change(key, edit->text()); });
    connect(browse, &QPushButton::clicked, this, [this, key] { ChooseFile(key); });
    // Clearing stores an empty string in the key.
    connect(clear, &QPushButton::clicked, this, [this, key] { Change(key, QString()); });
    return field;
}

QWidget* TLayoutSettingGroup::CreateFontButton() {
    auto* button = new QPushButton(Body);
    button->setToolTip(T::ChooseFont);
    connect(button, &QPushButton::clicked, this, &TLayoutSettingGroup::ChooseFont);
    return button;
}

void TLayoutSettingGroup::Refresh() {
    if (Body == nullptr)
        return;
    const TLayoutModel& model = Editor.Model();
    for (auto it = Controls.cbegin(); it != Controls.cend(); ++it) {
        const TLayoutValue value = model.Value(SectionEntry.Name, it.key());
        QWidget* control = it.value();
        // The blocker stops setValue, setChecked and the others from firing the change handlers,
        // which would write the same values back as new undo steps.
        const QSignalBlocker blocker(control);
        if (auto* box = qobject_cast<QSpinBox*>(control)) {
            box->setValue(IntegerOf(value));
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            check->setChecked(BooleanOf(value));
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Image and icon lists are rebuilt on every refresh, because the available sets and
            // icons can change; other lists only move their selection.
            if (it.key().startsWith(ImageIndexKeyPrefix))
                FillImageSetList(*combo, IntegerOf(value));
            else if (PayoutCountOfIconKey(it.key()) >= 0)
                FillIconList(*combo, it.key(), IntegerOf(value));
            else
                combo->setCurrentIndex(IntegerOf(value));
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(TextOf(value));
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            if (it.key() == KeyFontName) {
                const QString family = TextOf(value);
                button->setText(QStringLiteral("%1, %2")
                                    .arg(family.isEmpty() ? QStringLiteral("(既定)") : family)
                                    .arg(IntegerOf(model.Value(SectionEntry.Name, KeyFontSize))));
            } else {
                ShowColour(*button, ColourOf(value));
            }
        } else if (auto* file = control->findChild<QLineEdit*>(QStringLiteral("FileName"))) {
            const QSignalBlocker fileBlocker(file);
            file->setText(TextOf(value));
        }
    }
}

void TLayoutSettingGroup::Change(const QString& key, const TLayoutValue& value, const QString& mergeKey) {
    // By default the merge key is empty; spin boxes and the colour dialog pass their own keys.
    Editor.ChangeValue(SectionEntry.Name, key, value, mergeKey);
    // A value the layout clamped shows as the layout holds it.
    Refresh();
}

void TLayoutSettingGroup::ChooseColour(const QString& key) {
    const TLayoutValue before = Editor.Model().Value(SectionEntry.Name, key);
    // Every colour shown in the dialog previews on the item; all of them are one undo step, and
    // anything but "OK" puts the colour back (which leaves no step at all).
    const QString mergeKey = Editor.NewMergeKey();
    // The colour read before the dialog opens is what a cancel restores; the alpha channel is
    // shown because values are stored as full ARGB.
    QColorDialog dialog(ColourOf(before), this);
    dialog.setWindowTitle(T::ChooseColour);
    dialog.setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    connect(&dialog, &QColorDialog::currentColorChanged, this, [this, key, mergeKey](const QColor& colour) {
        Change(key, static_cast<std::int32_t>(colour.rgba()), mergeKey);
    });
    if (dialog.exec() == QDialog::Accepted)
        Change(key, static_cast<std::int32_t>(dialog.selectedColor().rgba()), mergeKey);
    else
        Change(key, before, mergeKey);
}

void TLayoutSettingGroup::ChooseFont() {
    const TLayoutModel& model = Editor.Model();
    const QString& section = SectionEntry.Name;
    // The font is read from three separate keys. A cancel leaves them untouched, and the three new
    // values are written in one ChangeValues call.
    const TFontSetting before{TextOf(model.Value(section, KeyFontName)),
                              IntegerOf(model.Value(section, KeyFontSize)),
                              IntegerOf(model.Value(section, KeyFontStyle))};
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, DialogFontFromSetting(before), this, T::ChooseFont,
                                              QFontDialog::DontUseNativeDialog);
    if (!accepted)
        return;
    // The previous family is passed along to FontSettingFromFont together with the chosen font.
    const TFontSetting after = FontSettingFromFont(chosen, before.Family);
    Editor.ChangeValues(
        section, {{KeyFontName, after.Family}, {KeyFontSize, after.PointSize}, {KeyFontStyle, after.Style}},
        QString(), T::Step_Change);
    Refresh();
}

void TLayoutSettingGroup::ChooseFile(const QString& key) {
    const QString folder = Editor.Model().LayoutFolder();
    const QString path = QFileDialog::getOpenFileName(this, T::ChooseFile, folder, T::PictureFilter, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Pictures inside the layout's folder are stored by their relative name, so the layout and its
    // pictures can move together.
    QString stored = path;
    if (!folder.isEmpty()) {
        const QString relative = QDir(folder).relativeFilePath(path);
        // With folder "/a/lay", "/a/lay/img/x.png" is stored as "img/x.png", but "/a/x.png" gives
        // "../x.png" and is kept absolute. With no layout folder, paths are always stored
        // absolute.
        if (!relative.startsWith(QStringLiteral("..")))
            stored = relative;
    }
    Change(key, stored);
}
