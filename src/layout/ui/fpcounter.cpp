/*
 * Shows a counter value as digit pictures or as text, and can animate a change of value. A value
 * setter stores the string and calls DrawValue, which renders one picture for the current state
 * column and places it in the main or sub picture as the effect's targets say. StartEffect then
 * drives one of two animations: the main one turns the main picture, and the sub one slides the
 * sub picture along an axis. The animations' finish handlers put the pictures back at rest, and
 * their state changes hide the shadow while they run. Looks are edited on a copy and handed to
 * ApplyLooks, which rebuilds what changed and redraws.
 */
#include "layout/ui/fpcounter.h"

#include "layout/countertext.h"
#include "layout/itemgeometry.h"
#include "layout/layoutsettingframe.h"
#include "layout/ui/digitimagesets.h"
#include "layout/ui/displayfonts.h"
#include "layout/ui/outlinedtext.h"
#include "layout/ui/picturepainting.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

// Rounds to whole milliseconds with a floor of 1: 0.25 s gives 250, while 0.0004 s or a negative
// value gives 1.
int DurationMs(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * 1000.0f)));
}

// Slide values are fractions of the item's size, so 0.5 on the vertical axis gives (0, 0.5), half
// the height down.
QPointF SlideOffset(TSlideAxis axis, double value) {
    return axis == TSlideAxis::saHorizontal ? QPointF(value, 0.0) : QPointF(0.0, value);
}

} // namespace

TFPCounter::TFPCounter(const TDigitImageSets& digitImageSets, QGraphicsItem* parent)
    : TFPDisplayItem(parent), DigitImageSets(digitImageSets), TextFont(FontFromSetting(workLooks.Font)),
      MainPictureAnimation(new QVariantAnimation(this)), SubPictureAnimation(new QVariantAnimation(this)) {
    // This equals the base class's starting size, so SetItemSize returns early and OnItemResized
    // is not called here.
    SetItemSize(QSizeF(80, 21));
    // Main animation values are degrees, and paint turns the main picture by them.
    connect(MainPictureAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        MainAngleDeg = value.toDouble();
        update();
    });
    // Sub animation values are read along SubSlideAxis, which StartSlide sets before each start.
    connect(SubPictureAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        SubOffset = SlideOffset(SubSlideAxis, value.toDouble());
        update();
    });
    connect(MainPictureAnimation, &QVariantAnimation::finished, this, &TFPCounter::OnMainAnimationFinished);
    connect(SubPictureAnimation, &QVariantAnimation::finished, this, &TFPCounter::OnSubAnimationFinished);
    // The shadow is off while any animation runs.
    for (QVariantAnimation* animation : {MainPictureAnimation, SubPictureAnimation}) {
        // SuspendShadow and ResumeShadow count, so with both animations running the shadow returns
        // only after the second one leaves Running.
        connect(animation, &QAbstractAnimation::stateChanged, this,
                [this](QAbstractAnimation::State newState, QAbstractAnimation::State oldState) {
                    if (newState == QAbstractAnimation::Running && oldState != QAbstractAnimation::Running)
                        SuspendShadow();
                    else if (oldState == QAbstractAnimation::Running &&
                             newState != QAbstractAnimation::Running)
                        ResumeShadow();
                });
    }
    connect(&DigitImageSets, &TDigitImageSets::SetsChanged, this, &TFPCounter::OnDigitImageSetsChanged);
}

QRectF TFPCounter::boundingRect() const {
    // The frame line is drawn outside the item rect, so the bounds must include it.
    QRectF bounds = ItemRect().united(CalcOuterFrameRect(ItemSize(), workLooks.FrameBoxLineThickness));
    if (!ClipPictures) {
        // A turning picture sweeps a circle about its centre.
        const QPointF centre(MainCentreFraction.x() * ItemSize().width(),
                             MainCentreFraction.y() * ItemSize().height());
        // The radius reaches the farthest corner. For an 80x21 item turning about (40, 10.5), the
        // radius is hypot(40, 10.5), about 41.4.
        const double radius = std::hypot(std::max(centre.x(), ItemSize().width() - centre.x()),
                                         std::max(centre.y(), ItemSize().height() - centre.y()));
        bounds |= QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    }
    return bounds;
}

void TFPCounter::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    const QRectF rect = ItemRect();
    // A fully transparent background skips the fill.
    if (qAlpha(workLooks.BackGroundColor) != 0)
        painter->fillRect(rect, ColorFromArgb(workLooks.BackGroundColor));
    // The clip and smoothing are scoped by this save, so the frame line drawn after the restore is
    // not clipped to the rect.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (ClipPictures)
        painter->setClipRect(rect, Qt::IntersectClip);
    if (!ImageMain.isNull()) {
        painter->save();
        // The picture turns about MainCentreFraction of the rect, which is the same centre
        // boundingRect allows for.
        if (MainAngleDeg != 0.0) {
            const QPointF centre(MainCentreFraction.x() * rect.width(),
                                 MainCentreFraction.y() * rect.height());
            painter->translate(centre);
            painter->rotate(MainAngleDeg);
            painter->translate(-centre);
        }
        painter->drawImage(rect, ImageMain);
        painter->restore();
    }
    // The offset is in item sizes: (1, 0) puts the sub picture one full width to the right,
    // outside the clip, and (0, 0) lays it exactly over the main one.
    if (SubVisible && !ImageSub.isNull())
        painter->drawImage(rect.translated(SubOffset.x() * rect.width(), SubOffset.y() * rect.height()),
                           ImageSub);
    painter->restore();
    const int t = workLooks.FrameBoxLineThickness;
    PaintFrameLine(*painter, CalcOuterFrameRect(rect.size(), t), t, workLooks.FrameBoxLineColor);
}

void TFPCounter::SettingInit() {
    // Drawing stays off during the reset, so the blink step and image-type change below only store
    // state; the single CounterRefresh at the end draws.
    CounterDrawEnabled = false;
    // The frame thickness and clipping change here, and both affect boundingRect.
    prepareGeometryChange();
    workLooks = TCounterLooks{};
    // The font is rebuilt after workLooks is reset, so it matches the default font setting.
    TextFont = FontFromSetting(workLooks.Font);
    workCounterInBonusType = TCounterInBonusType::cibtNormal;
    workCounterString = QStringLiteral("0");
    workRatioSingleValue = 0.0f;
    workCounterImageType = TCounterImageType::citNormal;
    SetRotation(workLooks.Rotation);
    SetUseShadowEffect(workLooks.UseShadowEffect);
    // Runs after the looks reset, so the default effect type decides the clipping and the parked
    // sub offset.
    PrepareEffect();
    Blink.SetBlinkMode(TCounterBlinkType::cbtInit, 0);
    ExecuteCounterBlink();
    CounterDrawEnabled = true;
    CounterRefresh();
}

void TFPCounter::SetCounterIntValue(std::int32_t value) {
    SetValueText(CounterIntText(value));
}

void TFPCounter::SetRatioCounterValue(float value) {
    // The raw value is kept so ApplyLooks can format it again when the ratio format changes.
    workRatioSingleValue = value;
    SetValueText(FormatRatioCounterText(value, workLooks.RatioIntegerDigits, workLooks.RatioDecimalDigits,
                                        workLooks.RatioFormatType));
}

void TFPCounter::SetCounterTextValue(const QString& text) {
    SetValueText(text);
}

void TFPCounter::SetCounterImageType(TCounterImageType imageType) {
    workCounterImageType = imageType;
    // Passes the current string as the previous text; cdkRedraw never starts an effect.
    DrawValue(TCounterDrawKind::cdkRedraw, workCounterString);
}

void TFPCounter::SetCounterInBonusType(TCounterInBonusType inBonusType) {
    // Nothing is redrawn here; ColumnState reads this at the next DrawValue.
    workCounterInBonusType = inBonusType;
}

void TFPCounter::SetCounterBlinkMode(TCounterBlinkType blinkType, std::int32_t blinkCount) {
    Blink.SetBlinkMode(blinkType, blinkCount);
    ExecuteCounterBlink();
}

void TFPCounter::ExecuteCounterBlink() {
    const TCounterBlinkStep step = Blink.ExecuteStep();
    switch (step.Action) {
    // No action: returns without ShadowRefresh.
    case TCounterBlinkStep::TAction::None:
        return;
    case TCounterBlinkStep::TAction::SetStateQuietly:
        // Changes the state without drawing; the next draw shows it.
        workCounterImageType = step.ImageType;
        break;
    case TCounterBlinkStep::TAction::SetState:
        SetCounterImageType(step.ImageType);
        // Setting the value again plays its effect at each blink-on.
        if (step.BlinkOnPhase && workLooks.EffectOnlyBlinkOn)
            SetValueText(workCounterString);
        break;
    }
    ShadowRefresh();
}

void TFPCounter::CounterRefresh() {
    DrawValue(TCounterDrawKind::cdkRedraw, workCounterString);
}

void TFPCounter::SetValueText(const QString& text) {
    // The old text is captured before it is overwritten, so the effect gets both the old and the
    // new text.
    const QString previous = workCounterString;
    workCounterString = text;
    DrawValue(TCounterDrawKind::cdkValueChange, previous);
}

TCounterImageType TFPCounter::ColumnState() const {
    return static_cast<TCounterImageType>(
        CounterStateColumn(workLooks.GroupType, workCounterImageType, workCounterInBonusType));
}

void TFPCounter::DrawValue(TCounterDrawKind kind, const QString& previousText) {
    const TCounterImageType column = ColumnState();
    // While drawing is suspended, the value has already been stored by the caller and the pictures
    // stay as they were.
    if (!CounterDrawEnabled)
        return;
    const QImage picture = BuildPicture(EnumIndex(column));
    const auto repeat =
        workLooks.EffectOnlyBlinkOn ? TEffectRepeatOnBlink::erbOn : TEffectRepeatOnBlink::erbOff;
    const TCounterPictureTargets targets = CounterPictureTargets(workLooks.EffectType, column, kind, repeat);
    // The copy runs before the assignments, so the sub picture gets the old main picture; copying
    // after the main assignment would copy the new one.
    if (targets.CopyMainToSub)
        ImageSub = ImageMain;
    if (targets.Sub)
        ImageSub = picture;
    if (targets.Main)
        ImageMain = picture;
    // Only a value change animates, and not while the layout editor holds effects stopped.
    if (kind == TCounterDrawKind::cdkValueChange && !workCounterEffectStop_NowLayoutEditing)
        StartEffect(previousText, workCounterString);
    ShadowRefresh();
    update();
}

int TFPCounter::UsableImageIndex(int column) const {
    // Column indexes the per-state image-set choice.
    const int index = workLooks.ImageIndex[static_cast<std::size_t>(column)];
    // A set that is empty right now draws as the green digits.
    return DigitImageSets.IsEmpty(index) ? 0 : index;
}

QImage TFPCounter::BuildPicture(int column) {
    if (workLooks.ValueType == TCounterValueType::cvtImage) {
        // Records the set actually used, after any fallback, for CounterSegImageIndex.
        workCounterSegImageIndex = UsableImageIndex(column);
        // Pictures use BaseDigits; AdditionalText is appended only in text mode.
        return RenderCounterPicture(DigitImageSets.Set(workCounterSegImageIndex), workCounterString,
                                    workLooks.BaseDigits);
    }
    const TCounterStateColours& colours = workLooks.StateColours[static_cast<std::size_t>(column)];
    // Records the colours of this text drawing for TextDrawColours.
    workTextDrawColours = colours;
    TOutlinedTextStyle style;
    style.Font = TextFont;
    style.FontColor = colours.FontColor;
    style.BorderColor = colours.BorderColor;
    style.BorderThickness = workLooks.TextBorderThickness;
    style.Margin = workLooks.TextDrawMargin;
    style.AlignHriz = workLooks.AlignHriz;
    style.AlignVert = workLooks.AlignVert;
    // The width and height are truncated to whole pixels, so an 80.7x21.4 item renders an 80x21
    // picture, which paint stretches back to the rect.
    const QSize area(static_cast<int>(ItemSize().width()), static_cast<int>(ItemSize().height()));
    return RenderTextPicture(area, colours.BackColor, workCounterString + workLooks.AdditionalText, style);
}

void TFPCounter::PrepareEffect() {
    // ClipPictures and MainCentreFraction, which boundingRect reads, may change below.
    prepareGeometryChange();
    // Each animation returns to its rest values, so no animation from the old effect type is left
    // running.
    MainPictureAnimation->stop();
    SubPictureAnimation->stop();
    MainAngleDeg = 0.0;
    SubOffset = QPointF(0, 0);
    // The hidden sub picture starts as a copy of the main one.
    ImageSub = ImageMain;
    SubVisible = false;
    switch (CounterEffectGroupOf(workLooks.EffectType)) {
    case TCounterEffectGroup::cegRotate:
        // A turning picture may reach past the rect, so clipping is off and boundingRect adds the
        // swept circle.
        ClipPictures = false;
        MainCentreFraction = CounterEffectRotation(workLooks.EffectType).CentreFraction;
        break;
    case TCounterEffectGroup::cegFrameIn:
    case TCounterEffectGroup::cegFrameOut:
        ClipPictures = true;
        // Parks the sub picture where this effect type keeps it between slides.
        SubOffset = CounterEffectParkedPosition(workLooks.EffectType);
        break;
    case TCounterEffectGroup::cegNone:
        ClipPictures = true;
        break;
    }
    update();
}

void TFPCounter::StartEffect(const QString& previousText, const QString& newText) {
    const TCounterEffectGroup group = CounterEffectGroupOf(workLooks.EffectType);
    if (group == TCounterEffectGroup::cegNone)
        return;
    SubVisible = false;
    const bool keepRunning = workLooks.EffectNoResetStartPos;
    if (group == TCounterEffectGroup::cegRotate) {
        // With EffectNoResetStartPos set, a turn already in progress continues instead of
        // restarting from FromDeg.
        if (IsMainAnimationRunning() && keepRunning)
            return;
        const TCounterRotation rotation = CounterEffectRotation(workLooks.EffectType);
        MainPictureAnimation->stop();
        MainPictureAnimation->setStartValue(rotation.FromDeg);
        MainPictureAnimation->setEndValue(rotation.ToDeg);
        // The duration is read at each start, so changing it does not affect an animation already
        // running.
        MainPictureAnimation->setDuration(DurationMs(workLooks.EffectDurationSec));
        MainPictureAnimation->start();
        return;
    }
    const TCounterSlide slide = CounterEffectSlide(workLooks.EffectType, previousText, newText);
    // The sub picture shows even when the slide does not animate; it then stays at its current
    // offset.
    SubVisible = true;
    if (!slide.Animate)
        return;
    // Only frame-in honours EffectNoResetStartPos; a frame-out slide always restarts.
    if (group == TCounterEffectGroup::cegFrameIn && IsSubAnimationRunning() && keepRunning)
        return;
    // The finish handler reads this to decide whether the sub picture becomes the main one.
    SubAnimationIsFrameIn = group == TCounterEffectGroup::cegFrameIn;
    StartSlide(slide);
}

void TFPCounter::StartSlide(const TCounterSlide& slide) {
    SubPictureAnimation->stop();
    // The axis must be set before start, because the valueChanged handler reads it.
    SubSlideAxis = slide.Axis;
    // The start position is set at once, so a repaint before the first value already shows the sub
    // picture there.
    SubOffset = SlideOffset(slide.Axis, slide.From);
    SubPictureAnimation->setStartValue(slide.From);
    SubPictureAnimation->setEndValue(slide.To);
    SubPictureAnimation->setDuration(DurationMs(workLooks.EffectDurationSec));
    SubPictureAnimation->start();
    update();
}

void TFPCounter::OnSubAnimationFinished() {
    SubVisible = false;
    // A frame-in slide ends with the new picture over the item, so it becomes the main picture
    // before the sub is hidden and parked.
    if (SubAnimationIsFrameIn)
        ImageMain = ImageSub;
    SubOffset = CounterEffectParkedPosition(workLooks.EffectType);
    update();
}

void TFPCounter::OnMainAnimationFinished() {
    // The main picture is drawn upright again once the turn ends.
    MainAngleDeg = 0.0;
    update();
}

bool TFPCounter::IsMainAnimationRunning() const {
    return MainPictureAnimation->state() == QAbstractAnimation::Running;
}

bool TFPCounter::IsSubAnimationRunning() const {
    return SubPictureAnimation->state() == QAbstractAnimation::Running;
}

void TFPCounter::OnDigitImageSetsChanged() {
    bool changed = false;
    for (int& index : workLooks.ImageIndex) {
        if (DigitImageSets.IsEmpty(index)) {
            // Only an index that moves off a non-zero set counts. If set 3 empties, an index of 3
            // becomes 0 and triggers a redraw; an index already at 0 whose set is empty changes
            // nothing.
            changed = changed || index != 0;
            index = 0;
        }
    }
    if (changed)
        CounterRefresh();
}

void TFPCounter::RedrawAfterLookChange() {
    CounterRefresh();
    ShadowRefresh();
    update();
}

void TFPCounter::ApplyLooks(const TCounterLooks& looks) {
    // The old looks are kept to decide what needs rebuilding.
    const TCounterLooks previous = workLooks;
    prepareGeometryChange();
    workLooks = looks;
    if (previous.Font != looks.Font)
        TextFont = FontFromSetting(looks.Font);
    // The effect is prepared only when its type changes, so other edits do not stop an animation
    // in progress.
    if (previous.EffectType != looks.EffectType)
        PrepareEffect();
    SetRotation(looks.Rotation);
    SetUseShadowEffect(looks.UseShadowEffect);
    const bool ratioFormatChanged = previous.RatioFormatType != looks.RatioFormatType ||
                                    previous.RatioIntegerDigits != looks.RatioIntegerDigits ||
                                    previous.RatioDecimalDigits != looks.RatioDecimalDigits;
    // The stored ratio is formatted again directly, without SetValueText, so the new format
    // appears without an effect.
    if (ratioFormatChanged && looks.GroupType == TCounterGroupType::cgtBonusRatio) {
        workCounterString = FormatRatioCounterText(workRatioSingleValue, looks.RatioIntegerDigits,
                                                   looks.RatioDecimalDigits, looks.RatioFormatType);
    }
    RedrawAfterLookChange();
}

void TFPCounter::SetCounterValueType(TCounterValueType valueType) {
    TCounterLooks looks = workLooks;
    looks.ValueType = valueType;
    ApplyLooks(looks);
}

void TFPCounter::SetCounterBaseDigits(int digits) {
    TCounterLooks looks = workLooks;
    // The digit count is kept between 1 and 7: 9 becomes 7 and 0 becomes 1.
    looks.BaseDigits = std::clamp(digits, 1, 7);
    ApplyLooks(looks);
}

void TFPCounter::SetCounterGroupType(TCounterGroupType group) {
    TCounterLooks looks = workLooks;
    looks.GroupType = group;
    looks.ImageIndex = DefaultCounterImageIndices(group);
    ApplyLooks(looks);
}

void TFPCounter::SetImageIndex(TCounterImageType state, int setIndex) {
    TCounterLooks looks = workLooks;
    looks.ImageIndex[static_cast<std::size_t>(EnumIndex(state))] =
        std::clamp(setIndex, 0, TDigitImageSets::SetCount - 1);
    ApplyLooks(looks);
}

void TFPCounter::SetDefaultImageIndex_Counter() {
    TCounterLooks looks = workLooks;
    looks.ImageIndex = DefaultCounterImageIndices(looks.GroupType);
    ApplyLooks(looks);
}

void TFPCounter::SetDefaultImageIndex_Ratio() {
    TCounterLooks looks = workLooks;
    looks.ImageIndex = DefaultRatioImageIndices();
    ApplyLooks(looks);
}

void TFPCounter::SetStateColours(TCounterImageType state, const TCounterStateColours& colours) {
    TCounterLooks looks = workLooks;
    looks.StateColours[static_cast<std::size_t>(EnumIndex(state))] = colours;
    ApplyLooks(looks);
}

void TFPCounter::SetCounterTextFont(const TFontSetting& font) {
    TCounterLooks looks = workLooks;
    looks.Font = font;
    ApplyLooks(looks);
}

void TFPCounter::SetCounterTextAlign(TTextAlign alignHriz, TTextAlign alignVert) {
    TCounterLooks looks = workLooks;
    looks.AlignHriz = alignHriz;
    looks.AlignVert = alignVert;
    ApplyLooks(looks);
}

void TFPCounter::SetCounterTextDrawMargin(int margin) {
    TCounterLooks looks = workLooks;
    looks.TextDrawMargin = std::clamp(margin, 0, 5);
    ApplyLooks(looks);
}

void TFPCounter::SetTextBorderThickness(int thickness) {
    TCounterLooks looks = workLooks;
    looks.TextBorderThickness = std::clamp(thickness, 0, 5);
    ApplyLooks(looks);
}

void TFPCounter::SetCounterTextAdditionalText(const QString& text) {
    TCounterLooks looks = workLooks;
    looks.AdditionalText = text;
    ApplyLooks(looks);
}

void TFPCounter::SetCounterBackGroundColor(TArgb colour) {
    TCounterLooks looks = workLooks;
    looks.BackGroundColor = colour;
    ApplyLooks(looks);
}

void TFPCounter::SetFrameBoxLine(int thickness, TArgb colour) {
    TCounterLooks looks = workLooks;
    looks.FrameBoxLineThickness = std::clamp(thickness, 0, 5);
    looks.FrameBoxLineColor = colour;
    ApplyLooks(looks);
}

void TFPCounter::SetRatioCounterFormatType(TRatioCounterFormatType format) {
    TCounterLooks looks = workLooks;
    looks.RatioFormatType = format;
    ApplyLooks(looks);
}

void TFPCounter::SetRatioDigits(int integerDigits, int decimalDigits) {
    TCounterLooks looks = workLooks;
    looks.RatioIntegerDigits = integerDigits;
    looks.RatioDecimalDigits = decimalDigits;
    ApplyLooks(looks);
}

void TFPCounter::SetCounterEffectType(TCounterEffectType effect) {
    // This changes workLooks directly: nothing is redrawn, and PrepareEffect resets both
    // animations and the clipping.
    workLooks.EffectType = effect;
    PrepareEffect();
}

void TFPCounter::SetCounterEffectDuration(float seconds) {
    // The duration is read at the next effect start.
    workLooks.EffectDurationSec = seconds;
}

void TFPCounter::SetCounterEffectOnlyBlinkOn(bool repeat) {
    workLooks.EffectOnlyBlinkOn = repeat;
}

void TFPCounter::SetCounterEffectNoResetStartPos(bool keepRunning) {
    workLooks.EffectNoResetStartPos = keepRunning;
}

void TFPCounter::SetFrameRotate(const TItemRotation& rotation) {
    workLooks.Rotation = rotation;
    SetRotation(rotation);
}

void TFPCounter::CounterEffectAnimationStart_Test() {
    // Lifts the editing stop for this one drawing only, and restores it afterwards.
    const bool stop = workCounterEffectStop_NowLayoutEditing;
    workCounterEffectStop_NowLayoutEditing = false;
    // An empty previous text goes to StartEffect as the old value. Nothing plays while drawing is
    // suspended.
    DrawValue(TCounterDrawKind::cdkValueChange, QString());
    workCounterEffectStop_NowLayoutEditing = stop;
}

void TFPCounter::CalcTextFrameSize() {
    const QSizeF text = MeasureText(TextFont, workCounterString + workLooks.AdditionalText);
    // Rounded up, so 37.2x15.6 gives a 38x16 item. A size change calls OnItemResized.
    SetItemSize(QSizeF(std::ceil(text.width()), std::ceil(text.height())));
}

void TFPCounter::OnItemResized() {
    // When no slide is running, the sub picture is put one full size right and down, outside the
    // clipped rect.
    if (!IsSubAnimationRunning())
        SubOffset = QPointF(1.0, 1.0);
    // A text picture is drawn at the item's size.
    if (workLooks.ValueType == TCounterValueType::cvtText)
        CounterRefresh();
}

void TFPCounter::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    // In move-selection mode the double click goes to the base class and the value type is left
    // alone.
    if (MoveSelect() == TMoveSelectMode::msmOn) {
        TFPDisplayItem::mouseDoubleClickEvent(event);
        return;
    }
    const TCounterValueType next = workLooks.ValueType == TCounterValueType::cvtImage
                                       ? TCounterValueType::cvtText
                                       : TCounterValueType::cvtImage;
    // Through the bound group the switch is kept like any other edit, which applies it back here.
    if (SynchronizeLayoutSettingFrame != nullptr)
        SynchronizeLayoutSettingFrame->ChangeLayoutValue(QStringLiteral("CounterValueType"),
                                                         static_cast<std::int32_t>(next));
    else
        SetCounterValueType(next);
    // The signal is emitted in both cases, after the switch has been applied or passed to the
    // group.
    emit CounterValueTypeToggled();
    event->accept();
}
