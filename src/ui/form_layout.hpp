#pragma once
// How a calculator window places what its form declares: the controls before
// the first frame over the whole width, the frames stacked in their columns
// (one inside another below that one's rows), in each frame rows whose
// captions, fields and units line up, a text area across its frame. Made
// once, as the window is built; the running window (binding, acting,
// marking) only finds the widgets here and asks for the columns to stack on
// a screen too narrow for them side by side.

#include <QSize>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/form.hpp"
#include "ui/form_widgets.hpp"

class QGridLayout;
class QLayout;
class QScrollArea;
class QWidget;

namespace zh {

class Drawing;

// The room a frame leaves round its rows; the room a window that scrolls
// leaves round the results it brings into view.
inline constexpr int kFrameMargin = 8;

class FormLayout {
 public:
  // Called for each control as soon as its widgets are made, before the next
  // control's: the window connects them to the form.
  using Bind = std::function<void(const Control&, const ControlWidgets&)>;

  // Makes the widgets of every control of `form`, in a scroll area of `window`.
  FormLayout(const Form& form, QWidget& window, const Bind& bind);

  QScrollArea& scroll() const { return *scroll_; }
  // Each control's widgets, by its name.
  const std::map<std::string, ControlWidgets, std::less<>>& widgets() const { return widgets_; }
  // The window's pictures, in declaration order.
  const std::vector<Drawing*>& drawings() const { return drawings_; }

  // Tab follows the reading order of the declarations: down the left
  // column's frames, then the next column's.
  void order_tabs(QWidget& window) const;

  // Before the window is first shown, for a screen whose room it may not fit:
  // the columns stand one below the other where even their least widths do
  // not fit side by side.
  void arrange_for(QWidget& window, const QSize& room);

 private:
  using Row = std::vector<const Control*>;

  // What a frame's rows are placed with: captions wrapped where its rows
  // hold several fields, a text area named by the frame's caption.
  struct FrameLook {
    bool wrap_captions = false;
    std::string_view caption;
  };

  QWidget* build_columns(const Bind& bind);
  QWidget* build_frame(const Frame& frame, const std::vector<Row>& rows, QWidget* parent,
                       const Bind& bind);
  void place_row(QGridLayout& grid, int row, const Row& controls, const FrameLook& look,
                 const Bind& bind);

  const Form& form_;
  std::map<std::string, ControlWidgets, std::less<>> widgets_;
  std::vector<Drawing*> drawings_;
  QScrollArea* scroll_ = nullptr;
  QGridLayout* columns_ = nullptr;
  std::vector<QLayout*> column_layouts_;
};

}  // namespace zh
