/*
 * Maps raw pad readings to one of four directions and turns successive polls into edge-triggered
 * selection moves and button presses on the sub counter. Poll keeps the previous direction and
 * button bits between calls, and Reset clears both.
 */
#include "subcounter/subcountergamepad.h"

#include "subcounter/subcounter.h"

namespace SubCounterGamePad {

TPadDirection DirectionFromAxes(std::uint32_t x, std::uint32_t y) {
    // The order of tests sets the priority when both axes are past a threshold; for example x=0,
    // y=65535 gives Left, not Down.
    if (x < AxisLow)
        return TPadDirection::Left;
    // The high bound is inclusive and the low bound is exclusive: y=63488 counts as Down, but
    // x=2048 does not count as Left.
    if (y >= AxisHigh)
        return TPadDirection::Down;
    if (x >= AxisHigh)
        return TPadDirection::Right;
    if (y < AxisLow)
        return TPadDirection::Up;
    return TPadDirection::None;
}

TPadDirection DirectionFromPOV(std::uint32_t pov) {
    switch (pov) {
    case 27000:
        return TPadDirection::Left;
    case 18000:
        return TPadDirection::Down;
    case 9000:
        return TPadDirection::Right;
    case 0:
        return TPadDirection::Up;
    default:
        return TPadDirection::None;
    }
}

} // namespace SubCounterGamePad

void TSubCounterGamePadInput::Poll(const std::optional<TGamePadState>& state) {
    // Because the stored state is left alone, a button held through a failed read is not seen as
    // newly pressed when reads resume.
    if (!state)
        return;
    const TGamePadAssign& assign = Counter.GamePadAssign();
    const TPadDirection direction = assign.UsePOV ? SubCounterGamePad::DirectionFromPOV(state->POV)
                                                  : SubCounterGamePad::DirectionFromAxes(state->X, state->Y);
    // A move happens only on the change from None. Holding a direction over many polls moves once,
    // and swinging from Left straight to Up without passing the centre does not move at all.
    if (direction != TPadDirection::None && MoveFlag == TPadDirection::None) {
        switch (direction) {
        case TPadDirection::Left:
            Counter.MoveSelection(TSubCounterMove::Left);
            break;
        case TPadDirection::Down:
            Counter.MoveSelection(TSubCounterMove::Down);
            break;
        case TPadDirection::Right:
            Counter.MoveSelection(TSubCounterMove::Right);
            break;
        case TPadDirection::Up:
            Counter.MoveSelection(TSubCounterMove::Up);
            break;
        case TPadDirection::None:
            break;
        }
    }
    // This is stored even when it is None, so that releasing the stick re-arms the next move.
    MoveFlag = direction;

    // Keeps only bits that are set now but were not set in the previous poll; for example previous
    // 0b01 and now 0b11 gives 0b10.
    const std::uint32_t pressed = state->Buttons & ~Buttons;
    Buttons = state->Buttons;
    // Up and down are tested separately, so a single poll can trigger both if both assigned bits
    // went down.
    if ((pressed & assign.ButtonCountUpBit()) != 0)
        Counter.PadButtonUp();
    if ((pressed & assign.ButtonCountDownBit()) != 0)
        Counter.PadButtonDown();
}

void TSubCounterGamePadInput::Reset() {
    MoveFlag = TPadDirection::None;
    Buttons = 0;
}
