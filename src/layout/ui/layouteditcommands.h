#pragma once

#include "layout/layoutkeys.h"

#include <QString>
#include <QUndoCommand>

#include <vector>

class TLayoutModel;

// One key's change, with the value it had before so that it can be undone.
struct TLayoutValueChange {
    QString Section;
    QString Key;
    TLayoutValue Before;
    TLayoutValue After;
};

// One undoable step of the layout editor: one or more keys set through the layout model, which
// applies them to the items. Consecutive steps with the same non-empty merge key (one drag, one
// spin box while it keeps the focus, one colour dialog) become one step; a step that ends where
// it began removes itself from the stack.
class TLayoutEditCommand : public QUndoCommand {
public:
    static constexpr int MergeId = 0x4c45; // any id; only commands of this class merge

    TLayoutEditCommand(TLayoutModel& model, std::vector<TLayoutValueChange> changes, QString mergeKey,
                       const QString& text);

    void redo() override;
    void undo() override;
    int id() const override { return MergeKeyText.isEmpty() ? -1 : MergeId; }
    bool mergeWith(const QUndoCommand* other) override;

    const std::vector<TLayoutValueChange>& Changes() const { return ChangeList; }

private:
    bool ChangesNothing() const;

    TLayoutModel& Model;
    std::vector<TLayoutValueChange> ChangeList;
    QString MergeKeyText;
};
