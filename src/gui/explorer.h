#pragma once

#include "design/design.h"
#include "task/task.h"

#include <QImage>
#include <QMainWindow>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QUndoStack;

// The diagram of the explorer: drawn by the window's own routine into a picture that keeps the
// drawing area's proportions and fills as much of the widget as it can. A click moves the design to
// the point, a drag moves it on continuously; with the keyboard focus, Left and Right change Cp by
// 0.01 and Up and Down change Vs by 0.1 knots, ten times finer with Shift.
class DiagramView : public QWidget {
public:
    explicit DiagramView(QWidget* parent = nullptr);

    void Show(const Design& design);
    const QImage& Picture() const { return picture_; }
    // Where the picture lies in the widget.
    QRect PictureRect() const;
    // The diagram point (Cp, speed-length ratio) under a widget position, and the widget position of
    // a diagram point.
    QPointF DiagramPoint(QPointF widget) const;
    QPointF WidgetPoint(double Cp, double ratio) const;

    // Called with the diagram point a press or a drag reached, and whether the drag goes on.
    std::function<void(double Cp, double ratio, bool dragging)> moved;
    // Called with the change of Cp and of Vs in knots that a key asks for.
    std::function<void(double Cp, double Vs)> nudged;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Render();

    std::optional<Design> design_;
    QImage picture_;
    bool dragging_ = false;
};

// The explorer: the diagram beside a form of the design's name, Lwl, Cp, Vs and output language, its
// verdict and its table of bands and hollows. Every change recalculates and redraws at once; an
// entry that cannot be used is marked at its field in the words of the command line's errors, and the
// last good answer stays on screen. Changes can be undone and redone.
class ExplorerWindow : public QMainWindow {
public:
    enum Field { Name, Lwl, Cp, Vs, FieldCount };

    // Opens the task file at path, or the example design when there is no file there (Save then
    // writes one at path, or asks where when there is no path).
    explicit ExplorerWindow(std::optional<std::filesystem::path> path);
    ~ExplorerWindow() override;

    // What the window shows: the last good design, and the entries as typed.
    const Design& Current() const { return design_; }
    const TaskEntry& Entry() const { return entry_; }
    DiagramView& View() { return *view_; }
    QLineEdit& Edit(Field field) { return *edits_[field]; }
    QComboBox& Language() { return *language_; }
    QLabel& Problem(Field field) { return *problems_[field]; }
    QLabel& Verdict() { return *verdict_; }
    QUndoStack& History() { return *history_; }

    // The band table as tab-separated text with a header line, as Copy table puts it on the clipboard.
    QString TableText() const;

    // The menu's file actions without their dialogs. Each returns whether it succeeded and says why
    // not in a message box.
    bool OpenTask(const std::filesystem::path& path);
    bool SaveTask(const std::filesystem::path& path);
    bool WriteOutputs();
    bool ExportDiagram(const std::filesystem::path& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class EntryChange;

    void BuildMenus();
    // Makes entry the current one, as typed or as an undo step brings it back.
    void Apply(const TaskEntry& entry);
    // Records a change of the entries as one step of the history; steps of one drag or of typing in
    // one field merge into one.
    void Change(const TaskEntry& entry, int mergeKey);
    void MoveTo(double Cp, double ratio, bool dragging);
    void Nudge(double Cp, double Vs);
    void FillTable();
    void UpdateTitle();
    bool SaveOrAsk();
    void Fail(const QString& what, const std::string& why);

    std::optional<std::filesystem::path> path_;
    std::string template_;
    TaskEntry entry_;
    Design design_;

    DiagramView* view_;
    std::array<QLineEdit*, FieldCount> edits_ {};
    std::array<QLabel*, FieldCount> problems_ {};
    QComboBox* language_;
    QLabel* verdict_;
    QLabel* warnings_;
    // The warnings of how the opened task was read, shown until it is saved.
    std::vector<std::string> taskWarnings_;
    QTableWidget* table_;
    QUndoStack* history_;
    int dragKey_ = 100;
};

// Runs the explorer until its window is closed; the exit status.
int RunExplorer(const std::optional<std::filesystem::path>& path);
