#pragma once
// A monkey at a calculator window: random steps a person could make (typing
// hostile and ordinary numbers, picking, clicking, in any order), with the
// window checked after each one. The fuzz targets draw its choices from the
// fuzzer's bytes, the tests from a seeded generator, so one harness serves both.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/form.hpp"
#include "windows/registry.hpp"

namespace zh::monkey {

// Where the monkey's choices come from.
class Choices {
 public:
  virtual ~Choices() = default;
  // False once the choices have run out (a fuzzer's input is finite).
  virtual bool more() const = 0;
  // A number in [0, n), n > 0.
  virtual std::size_t below(std::size_t n) = 0;
  // Up to `max` raw bytes.
  virtual std::string bytes(std::size_t max) = 0;
};

// Choices read from a fuzzer's input; past its end every choice is 0.
class ByteChoices : public Choices {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const override { return at_ < size_; }
  std::size_t below(std::size_t n) override;
  std::string bytes(std::size_t max) override;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Choices from a generator with a fixed seed, the same on every run.
class SeededChoices : public Choices {
 public:
  explicit SeededChoices(std::uint32_t seed) : random_(seed) {}
  bool more() const override { return true; }
  std::size_t below(std::size_t n) override;
  std::string bytes(std::size_t max) override;

 private:
  std::mt19937 random_;
};

// Texts engineers type half-finished, paste from spreadsheets or mistype,
// and numbers at and past the edges of the double and single ranges.
const std::vector<std::string_view>& hostile_texts();

// Whether a text holds what the number-to-text rule writes for a number that
// is not finite ("Inf", "NaN"); texts typed by the monkey never do.
bool holds_not_finite(std::string_view s);

// The first fault a window shows, or none: a number that is not finite in a
// control or a message since `messages_seen`.
std::optional<std::string> fault_shown(const Form& form, std::size_t messages_seen);

// Drives one window of the registry. A window that closes (退出) is opened
// afresh, as a person would open it again from the launcher.
class Monkey {
 public:
  Monkey(const WindowEntry& window, Choices& choices);

  // Makes one random step and checks the window after it; the fault found,
  // or none. An exception other than a stop escaping the step is a fault too.
  std::optional<std::string> step();

  const Form& form() const { return *form_; }
  // The last step made, as scripts write it. With the form's journal (the
  // steps before it) a fault can be replayed with zhuheng-cli.
  const std::string& last_step() const { return last_step_; }
  std::size_t reopened() const { return reopened_; }
  // Steps made, and those whose action stopped on its input.
  std::size_t steps() const { return steps_; }
  std::size_t stopped() const { return stopped_; }

 private:
  void open();
  Step choose();
  std::string typed_text(const Control& c);

  const WindowEntry& window_;
  Choices& choices_;
  std::unique_ptr<Form> form_;
  std::vector<const Control*> actors_;  // the controls a person can act on
  std::string last_step_;
  std::size_t messages_seen_ = 0;
  std::size_t reopened_ = 0;
  std::size_t steps_ = 0;
  std::size_t stopped_ = 0;
  bool fresh_ = false;  // opened and not yet checked
};

// A window's seed, from its name: the same on every platform, and adding a
// window changes no other window's run. ZH_MONKEY_SEED, when set, is mixed
// in, so a long run can try other sequences than the tests do.
std::uint32_t seed_for(std::string_view window);

// The date every monkey's window opens with.
inline const Today kMonkeyToday{2003, 7, 15, "/"};

}  // namespace zh::monkey
