/*
 * Loads the built-in pictures of the slump graph and the coin payout log from resources compiled
 * into the library. Each getter fills a function-local static through a lambda, so the pictures
 * are loaded on the first call and shared by reference afterwards. The resource set is registered
 * inside that lambda before any path is opened. Every picture is converted to premultiplied
 * ARGB32, and a missing file becomes a transparent image of the expected size.
 */
#include "layout/ui/builtinpictures.h"

#include <QPainter>

// Resources of a static library must be registered by hand; this must run outside any namespace.
static void InitDisplayPictureResources() {
    Q_INIT_RESOURCE(displaypictures);
}

namespace {

// A missing or unreadable path yields a null image, which is replaced by a transparent one of the
// given size, so drawing code never meets a null picture.
QImage Load(const QString& path, QSize size) {
    QImage picture(path);
    if (picture.isNull()) {
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        return picture;
    }
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage SlumpPicture(const char* name, QSize size) {
    return Load(QStringLiteral(":/slumpgraph/%1.png").arg(QLatin1String(name)), size);
}

QImage PayoutPicture(const QString& name, QSize size) {
    return Load(QStringLiteral(":/payouticons/%1.png").arg(name), size);
}

} // namespace

const TSlumpGraphPictures& SlumpGraphPictures() {
    static const TSlumpGraphPictures Pictures = [] {
        InitDisplayPictureResources();
        TSlumpGraphPictures pictures;
        pictures.SlumpNumber = SlumpPicture("SlumpNumber", QSize(77, 12));
        static const char* const IconNames[SlumpIconCount] = {"BIG", "NBB", "SBB", "HBB",         "REG",
                                                              "MID", "ART", "AT",  "RT",          "CT",
                                                              "SIN", "NEW", "ETC", "NowChecking", "UnMatch"};
        for (int i = 0; i < SlumpIconCount; ++i) {
            // The pointer from qPrintable lives only until the end of this statement, which is
            // enough because SlumpPicture builds its path from it at once.
            pictures.BonusTypeIcon[static_cast<std::size_t>(i)] = SlumpPicture(
                qPrintable(QStringLiteral("BonusTypeIcon_") + QLatin1String(IconNames[i])), QSize(28, 12));
        }
        pictures.BonusChainArrowVert = SlumpPicture("BonusChainArrowVert", QSize(19, 14));
        pictures.BonusChainArrowHriz = SlumpPicture("BonusChainArrowHriz", QSize(14, 11));
        return pictures;
    }();
    return Pictures;
}

const TPayoutPictures& PayoutPictures() {
    static const TPayoutPictures Pictures = [] {
        InitDisplayPictureResources();
        TPayoutPictures pictures;
        const QSize icon(32, 32);
        pictures.Tile = PayoutPicture(QStringLiteral("PayoutIcon_transparent_Tile"), icon);
        pictures.ColorNull = PayoutPicture(QStringLiteral("PayoutIcon_transparent_ColorNull"), icon);
        pictures.ZeroBar = PayoutPicture(QStringLiteral("PayoutIcon_ZeroBar"), icon);
        static const char* const SymbolNames[9] = {"Cherry", "Replay", "Suika",   "Bell",     "Plum",
                                                   "Orange", "Budou",  "Bonus_7", "Bonus_BAR"};
        for (std::size_t i = 0; i < pictures.Symbols.size(); ++i)
            pictures.Symbols[i] =
                PayoutPicture(QStringLiteral("PayoutIcon_") + QLatin1String(SymbolNames[i]), icon);
        // The digit pictures are found by number, CountSource0 … CountSource9, matching the array
        // index.
        for (std::size_t d = 0; d < pictures.CountSource.size(); ++d)
            pictures.CountSource[d] = PayoutPicture(QStringLiteral("CountSource%1").arg(d), QSize(16, 32));
        for (std::size_t n = 0; n < pictures.CountSourceMini.size(); ++n)
            pictures.CountSourceMini[n] =
                PayoutPicture(QStringLiteral("CountSourceMini%1").arg(n), QSize(12, 12));
        return pictures;
    }();
    return Pictures;
}
