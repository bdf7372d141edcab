/*
 * Implements the undo step for layout key changes: redo writes each change's After value into the
 * model in list order, and undo writes the Before values in reverse order. mergeWith folds a later
 * command for the same model and merge key into this one, keeping the earliest Before and the
 * latest After for each key and appending keys that are new. When every merged key is back at its
 * Before value, the command marks itself obsolete.
 */
#include "layout/ui/layouteditcommands.h"

#include "layout/layoutmodel.h"

#include <algorithm>

TLayoutEditCommand::TLayoutEditCommand(TLayoutModel& model, std::vector<TLayoutValueChange> changes,
                                       QString mergeKey, const QString& text)
    : QUndoCommand(text), Model(model), ChangeList(std::move(changes)), MergeKeyText(std::move(mergeKey)) {}

void TLayoutEditCommand::redo() {
    for (const TLayoutValueChange& change : ChangeList)
        Model.SetValue(change.Section, change.Key, change.After);
}

void TLayoutEditCommand::undo() {
    // Backwards, so that a key changed twice in one step ends at its first value.
    for (auto it = ChangeList.rbegin(); it != ChangeList.rend(); ++it)
        Model.SetValue(it->Section, it->Key, it->Before);
}

// QUndoStack offers a merge only between commands with equal id(); the model and merge key checks
// narrow it further.
bool TLayoutEditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const TLayoutEditCommand*>(other);
    if (next == nullptr || &next->Model != &Model || next->MergeKeyText != MergeKeyText)
        return false;
    // Example: a drag moving X from 10 to 12 and then from 12 to 15 merges into one change 10 →
    // 15; dragging back to 10 gives 10 → 10, and the step becomes obsolete.
    for (const TLayoutValueChange& change : next->ChangeList) {
        const auto same =
            std::find_if(ChangeList.begin(), ChangeList.end(), [&](const TLayoutValueChange& c) {
                return c.Section == change.Section && c.Key == change.Key;
            });
        if (same != ChangeList.end())
            same->After = change.After;
        else
            ChangeList.push_back(change);
    }
    // QUndoStack drops an obsolete command after the merge, so an edit that ends where it began
    // leaves no step.
    setObsolete(ChangesNothing());
    return true;
}

bool TLayoutEditCommand::ChangesNothing() const {
    return std::all_of(ChangeList.begin(), ChangeList.end(),
                       [](const TLayoutValueChange& c) { return c.Before == c.After; });
}
