#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
class QGroupBox;
class TLayoutModel;

// Shows and hides the main window's items: one switch per item, grouped by layer. A switch flips
// the item's show setting in the layout, so a save keeps it; with "名称も切替" on, a counter's
// switch also flips its caption. The switches follow the layout while the window is open.
class TForm_LayoutItemSwitch : public QWidget {
    Q_OBJECT
public:
    explicit TForm_LayoutItemSwitch(TLayoutModel& model, QWidget* parent = nullptr);

    // Reads every switch from the layout.
    void RefreshItemViewStatus();
    // The switch of an item's section (nullptr for a section without one), for tests.
    QCheckBox* SwitchOf(const QString& section) const;
    QCheckBox* CaptionsTooSwitch() const { return CaptionsToo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TItemSwitch {
        QCheckBox* Box = nullptr;
        QString Section;
        QString ShowKey;
        QString CaptionSection; // empty: the item has no caption of its own
    };
    void AddSwitch(QGroupBox* group, const QString& text, const QString& section, const QString& showKey,
                   const QString& captionSection = QString(), int row = -1, int column = 0);
    void SwitchFlipped(const TItemSwitch& item, bool checked);

    TLayoutModel& Model;
    std::vector<TItemSwitch> Switches;
    QCheckBox* CaptionsToo = nullptr;
    bool Refreshing = false;
};
