/*
 * Keeps the payout pictures in arrays indexed by icon code, each slot with a loaded flag.
 * CheckIconTable hands those flags, with the table, to CheckPayoutIconTable. The constructor fills
 * every slot from the built-in pictures and builds the number pictures once. User icon loads and
 * clears change one slot and its flag, then recheck the table. Every change to pictures, table or
 * mode colours ends in Changed.
 */
#include "layout/ui/payouticonstore.h"

#include "layout/ui/builtinpictures.h"
#include "layout/ui/picturefile.h"

#include <QPainter>

#include <algorithm>

TPayoutIconStore::TPayoutIconStore(QObject* parent) : QObject(parent) {
    const TPayoutPictures& pictures = PayoutPictures();
    // Slots without a built-in picture, the user slots included, start with the tile picture and
    // stay marked unloaded.
    Slots.fill(pictures.Tile);
    using enum TPayoutLogIconType;
    const auto put = [&](TPayoutLogIconType code, const QImage& picture) {
        Slots[static_cast<std::size_t>(code)] = picture;
        SlotLoadedFlags[static_cast<std::size_t>(code)] = true;
    };
    // The plain number has no slot picture of its own but is always available.
    SlotLoadedFlags[static_cast<std::size_t>(pliiNumber)] = true;
    put(pliiColorNull, pictures.ColorNull);
    put(pliiHorzBar, pictures.ZeroBar);
    // Symbols take consecutive codes starting at pliiCherry, so symbol i goes to code pliiCherry +
    // i.
    for (std::size_t i = 0; i < pictures.Symbols.size(); ++i)
        put(static_cast<TPayoutLogIconType>(static_cast<int>(pliiCherry) + static_cast<int>(i)),
            pictures.Symbols[i]);
    for (std::size_t n = 0; n < MiniNumbers.size(); ++n)
        MiniNumbers[n] = pictures.CountSourceMini[n];
    BuildNumberPictures();
}

void TPayoutIconStore::BuildNumberPictures() {
    const TPayoutPictures& pictures = PayoutPictures();
    for (int n = 0; n <= PayoutNumberPictureMax; ++n) {
        QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // One digit is drawn at x 8, two digits at x 0 and 16. For 47, digit 4 goes to x 0 and
        // digit 7 to x 16.
        if (n < 10) {
            painter.drawImage(QPoint(8, 0), pictures.CountSource[static_cast<std::size_t>(n)]);
        } else {
            painter.drawImage(QPoint(0, 0), pictures.CountSource[static_cast<std::size_t>(n / 10)]);
            painter.drawImage(QPoint(16, 0), pictures.CountSource[static_cast<std::size_t>(n % 10)]);
        }
        // The painter ends before the picture is stored, so the stored copy holds the finished
        // drawing.
        painter.end();
        Numbers[static_cast<std::size_t>(n)] = picture;
    }
}

const QImage& TPayoutIconStore::SlotPicture(int code) const {
    if (code < 0 || code >= PayoutIconSlotCount)
        return Slots[0];
    return Slots[static_cast<std::size_t>(code)];
}

bool TPayoutIconStore::SlotLoaded(int code) const {
    return code >= 0 && code < PayoutIconSlotCount && SlotLoadedFlags[static_cast<std::size_t>(code)];
}

const QImage& TPayoutIconStore::NumberPicture(int n) const {
    // Out-of-range numbers clamp: a negative number gives the picture of 0, and a too-large one
    // gives the largest number's picture.
    return Numbers[static_cast<std::size_t>(std::clamp(n, 0, PayoutNumberPictureMax))];
}

const QImage& TPayoutIconStore::MiniNumberPicture(int n) const {
    return MiniNumbers[static_cast<std::size_t>(std::clamp(n, 0, PayoutMiniNumberMax))];
}

void TPayoutIconStore::SetIconTable(const TPayoutIconTable& table) {
    Table = table;
    CheckIconTable();
}

void TPayoutIconStore::SetModeColor(TPayoutLogIcon_BonusSignalTypeIndex mode, TArgb colour) {
    Table.ModeColor[static_cast<std::size_t>(mode)] = colour;
    emit Changed();
}

bool TPayoutIconStore::LoadUserIcon(int n, const QString& path) {
    if (n < 1 || n > PayoutUserIconCount)
        return false;
    const auto slot = static_cast<std::size_t>(PayoutIconCodeOfUserIcon(n));
    // An empty path never reaches the file loader; it ends the same way as a failed read.
    const QImage picture = path.isEmpty() ? QImage() : LoadPictureFile(path);
    if (picture.isNull()) {
        QImage transparent(32, 32, QImage::Format_ARGB32_Premultiplied);
        transparent.fill(Qt::transparent);
        Slots[slot] = transparent;
        SlotLoadedFlags[slot] = false;
    } else {
        Slots[slot] = picture;
        SlotLoadedFlags[slot] = true;
    }
    CheckIconTable();
    return !picture.isNull();
}

void TPayoutIconStore::ClearUserIcon(int n) {
    if (n < 1 || n > PayoutUserIconCount)
        return;
    const auto slot = static_cast<std::size_t>(PayoutIconCodeOfUserIcon(n));
    Slots[slot] = Slots[0];
    SlotLoadedFlags[slot] = false;
    CheckIconTable();
}

void TPayoutIconStore::CheckIconTable() {
    // Changed is emitted after the check even when nothing in the table was altered.
    CheckPayoutIconTable(Table, SlotLoadedFlags);
    emit Changed();
}
