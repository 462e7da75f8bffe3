#pragma once
// A window's controls by name, for the lookups every read and write of a
// handler makes (it names the fields it reads and writes, "text1", "Text14"):
// open addressing over a power-of-two table that doubles as names are added,
// each name known by its length and two words of its bytes, which hold all of
// it up to 16 bytes, so most lookups take a hash and a comparison of two words.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zh {

class NameTable {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  // The slot of `name`, in the order names were added; npos when none.
  std::size_t find(std::string_view name) const {
    const Key k = key(name);
    for (std::size_t at = place(k) & mask_; table_[at] != 0; at = (at + 1) & mask_) {
      const std::size_t slot = table_[at] - 1u;
      const Key& found = keys_[slot];
      if (found.head == k.head && found.tail == k.tail && found.size == k.size &&
          (k.size <= 16 || names_[slot] == name))
        return slot;
    }
    return npos;
  }
  // Adds a name not yet in the table as the next slot; it must outlive the table.
  void add(std::string_view name) {
    keys_.push_back(key(name));
    names_.push_back(name);
    // At most a quarter full, so most names sit where they hash to.
    if (4 * keys_.size() > table_.size()) {
      table_.assign(2 * table_.size(), 0);
      mask_ = table_.size() - 1;
      for (std::size_t slot = 0; slot < keys_.size(); ++slot) place_slot(slot);
    } else {
      place_slot(keys_.size() - 1);
    }
  }

 private:
  struct Key {
    std::uint64_t head = 0, tail = 0;
    std::size_t size = 0;
  };
  void place_slot(std::size_t slot) {
    std::size_t at = place(keys_[slot]) & mask_;
    while (table_[at] != 0) at = (at + 1) & mask_;
    table_[at] = static_cast<std::uint32_t>(slot + 1);
  }
  template <typename T>
  static std::uint64_t load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  // The first and last bytes as two words; with the length they tell apart
  // any two names of up to 16 bytes.
  static Key key(std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    if (n > 8) return {load<std::uint64_t>(p), load<std::uint64_t>(p + n - 8), n};
    if (n >= 4) return {load<std::uint32_t>(p) | load<std::uint32_t>(p + n - 4) << 32, 0, n};
    if (n == 0) return {};
    const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(p[i] & 0xFF); };
    return {byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16, 0, n};
  }
  static std::size_t place(const Key& k) {
    const std::uint64_t h =
        (k.head * 0x9E3779B97F4A7C15u) ^ (k.tail * 0xC2B2AE3D27D4EB4Fu) ^ k.size;
    return static_cast<std::size_t>(h >> 40);
  }

  std::vector<std::uint32_t> table_ = std::vector<std::uint32_t>(16);  // slot + 1, or 0 where free
  std::size_t mask_ = 15;                // the table's length, a power of two, less one
  std::vector<Key> keys_;                // by slot
  std::vector<std::string_view> names_;  // by slot, for longer names
};

}  // namespace zh
