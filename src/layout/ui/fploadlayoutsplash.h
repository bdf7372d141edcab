#pragma once

#include <QGraphicsObject>
#include <QString>

// The splash over the whole display while a layout is applied: a caption and a progress bar.
class TFPLoadLayoutSplash : public QGraphicsObject {
    Q_OBJECT
public:
    explicit TFPLoadLayoutSplash(QGraphicsItem* parent = nullptr);

    void SetAreaSize(QSizeF size);
    // Shows the splash with the caption and an empty bar of `range` steps.
    void Start(const QString& caption, int range);
    void SetPosition(int position);
    int Position() const { return ProgressPosition; }
    const QString& Caption() const { return CaptionText; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF AreaSize;
    QString CaptionText;
    int ProgressRange = 10;
    int ProgressPosition = 0;
};
