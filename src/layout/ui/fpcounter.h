#pragma once

#include "layout/counterblink.h"
#include "layout/countereffect.h"
#include "layout/counterlooks.h"
#include "layout/ui/fpdisplayitem.h"

#include <QFont>
#include <QImage>

#include <cstdint>

class QVariantAnimation;
class TDigitImageSets;
class TLayoutSettingFrame;

// A number on the main window: games, bonus and coin counts, ratios and the sub counters. It
// shows its value as seven-segment digit pictures or as text, in one of five display states that
// the capture engine switches (lit, blinking, payout check), and can animate a change of value.
//
// Values are pushed in; the item draws only when told. The value is drawn into a main picture
// (and, for effects, a sub picture that slides over or away from it), each stretched to the item.
class TFPCounter : public TFPDisplayItem {
    Q_OBJECT
public:
    explicit TFPCounter(const TDigitImageSets& digitImageSets, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Resets every look and value to the defaults of a new counter and draws once.
    void SettingInit();

    // Values. Each shows the value at once (unless drawing is suspended) and may start the
    // value-change effect.
    void SetCounterIntValue(std::int32_t value);
    void SetRatioCounterValue(float value);
    void SetCounterTextValue(const QString& text);
    // Switches the display state and redraws without an effect.
    void SetCounterImageType(TCounterImageType imageType);
    // The play-mode colouring of an in-bonus counter, shown at the next drawing.
    void SetCounterInBonusType(TCounterInBonusType inBonusType);
    // Starts a blink mode and runs its first step at once.
    void SetCounterBlinkMode(TCounterBlinkType blinkType, std::int32_t blinkCount);
    // One blink step (the engine's blink timer).
    void ExecuteCounterBlink();
    // Redraws the current value without an effect.
    void CounterRefresh();

    // While drawing is suspended values are stored and nothing is drawn; resuming does not draw
    // (call CounterRefresh).
    void SuspendDrawing() { CounterDrawEnabled = false; }
    void ResumeDrawing() { CounterDrawEnabled = true; }
    bool IsDrawingEnabled() const { return CounterDrawEnabled; }

    // Looks.
    const TCounterLooks& Looks() const { return workLooks; }
    // Takes a whole set of looks (the layout): prepares the effect when it changed and redraws.
    void ApplyLooks(const TCounterLooks& looks);
    void SetCounterValueType(TCounterValueType valueType);
    void SetCounterBaseDigits(int digits);
    // Also resets the five image sets to the group's defaults.
    void SetCounterGroupType(TCounterGroupType group);
    void SetImageIndex(TCounterImageType state, int setIndex);
    void SetDefaultImageIndex_Counter();
    void SetDefaultImageIndex_Ratio();
    void SetStateColours(TCounterImageType state, const TCounterStateColours& colours);
    void SetCounterTextFont(const TFontSetting& font);
    void SetCounterTextAlign(TTextAlign alignHriz, TTextAlign alignVert);
    void SetCounterTextDrawMargin(int margin);
    void SetTextBorderThickness(int thickness);
    void SetCounterTextAdditionalText(const QString& text);
    void SetCounterBackGroundColor(TArgb colour);
    void SetFrameBoxLine(int thickness, TArgb colour);
    void SetRatioCounterFormatType(TRatioCounterFormatType format);
    void SetRatioDigits(int integerDigits, int decimalDigits);
    void SetCounterEffectType(TCounterEffectType effect);
    void SetCounterEffectDuration(float seconds);
    void SetCounterEffectOnlyBlinkOn(bool repeat);
    void SetCounterEffectNoResetStartPos(bool keepRunning);
    void SetFrameRotate(const TItemRotation& rotation);
    // While the layout editor changes the item, value changes do not animate.
    void SetCounterEffectStop_NowLayoutEditing(bool stop) { workCounterEffectStop_NowLayoutEditing = stop; }
    // Plays the effect once on the current value (the editor's test button).
    void CounterEffectAnimationStart_Test();
    // Sizes the item to the text of the current value in its font, rounded up.
    void CalcTextFrameSize();

    // State, for the layout writer, the editor and tests.
    const QString& CounterString() const { return workCounterString; }
    float RatioValue() const { return workRatioSingleValue; }
    TCounterImageType CounterImageType() const { return workCounterImageType; }
    TCounterInBonusType CounterInBonusType() const { return workCounterInBonusType; }
    int CounterSegImageIndex() const { return workCounterSegImageIndex; }
    const TCounterBlinkSequencer& BlinkSequencer() const { return Blink; }
    // The text colours of the last text drawing.
    const TCounterStateColours& TextDrawColours() const { return workTextDrawColours; }
    const QImage& MainPicture() const { return ImageMain; }
    const QImage& SubPicture() const { return ImageSub; }
    bool IsSubPictureVisible() const { return SubVisible; }
    // The sub picture's offset in fractions of the item's size.
    QPointF SubPictureOffset() const { return SubOffset; }
    double MainPictureAngle() const { return MainAngleDeg; }
    bool IsMainAnimationRunning() const;
    bool IsSubAnimationRunning() const;
    QVariantAnimation* MainAnimation() const { return MainPictureAnimation; }
    QVariantAnimation* SubAnimation() const { return SubPictureAnimation; }

    // The setting group a double click changes the value type through (nullptr: the item switches
    // by itself and nothing keeps the change).
    void SetSynchronizeLayoutSettingFrame(TLayoutSettingFrame* frame) {
        SynchronizeLayoutSettingFrame = frame;
    }
    TLayoutSettingFrame* SynchronizedLayoutSettingFrame() const { return SynchronizeLayoutSettingFrame; }

signals:
    // A double click outside the move-selection mode switched between pictures and text.
    void CounterValueTypeToggled();

protected:
    void OnItemResized() override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void SetValueText(const QString& text);
    void DrawValue(TCounterDrawKind kind, const QString& previousText);
    QImage BuildPicture(int column);
    int UsableImageIndex(int column) const;
    void PrepareEffect();
    void StartEffect(const QString& previousText, const QString& newText);
    void StartSlide(const TCounterSlide& slide);
    void OnSubAnimationFinished();
    void OnMainAnimationFinished();
    void OnDigitImageSetsChanged();
    void RedrawAfterLookChange();
    TCounterImageType ColumnState() const;

    const TDigitImageSets& DigitImageSets;
    TCounterLooks workLooks;
    QFont TextFont; // the font of workLooks.Font, made once per change
    QString workCounterString = QStringLiteral("0");
    float workRatioSingleValue = 0.0f;
    TCounterImageType workCounterImageType = TCounterImageType::citNormal;
    TCounterInBonusType workCounterInBonusType = TCounterInBonusType::cibtNormal;
    int workCounterSegImageIndex = 0;
    TCounterStateColours workTextDrawColours;
    TCounterBlinkSequencer Blink;
    bool CounterDrawEnabled = false;
    bool workCounterEffectStop_NowLayoutEditing = false;

    QImage ImageMain;
    QImage ImageSub;
    bool SubVisible = false;
    QPointF SubOffset{1.0, 1.0};
    double MainAngleDeg = 0.0;
    QPointF MainCentreFraction{0.5, 0.5};
    bool ClipPictures = true;
    // Whether the running sub animation brings a value in (its picture then becomes the main one).
    bool SubAnimationIsFrameIn = false;
    TSlideAxis SubSlideAxis = TSlideAxis::saHorizontal;
    QVariantAnimation* MainPictureAnimation = nullptr; // child QObjects
    QVariantAnimation* SubPictureAnimation = nullptr;
    TLayoutSettingFrame* SynchronizeLayoutSettingFrame = nullptr;
};
