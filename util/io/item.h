// The values handed to a write.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace morva {

/// One value, or an array that stands for its elements. Texts and arrays are not copied.
using Item = std::variant<std::int64_t, double, bool, std::string_view,
                          std::span<const std::int64_t>, std::span<const double>>;

template <class... Values>
std::array<Item, sizeof...(Values)> make_items(const Values&... values) {
    return {Item(values)...};
}

/// Hands out the values of a list one by one, arrays element by element.
class ItemCursor {
public:
    explicit ItemCursor(std::span<const Item> items) : items_(items) { settle(); }

    bool at_end() const { return items_.empty(); }

    /// The next value if it is a T; otherwise null, and the value stays.
    template <class T>
    const T* take() {
        const T* value = std::get_if<T>(&items_.front());
        if constexpr (std::same_as<T, std::int64_t> || std::same_as<T, double>) {
            if (const auto* array = std::get_if<std::span<const T>>(&items_.front())) {
                value = &(*array)[taken_];
            }
        }
        if (value != nullptr && ++taken_ == count_) {
            items_ = items_.subspan(1);
            settle();
        }
        return value;
    }

private:
    static std::size_t count_of(const Item& item) {
        if (const auto* array = std::get_if<std::span<const std::int64_t>>(&item)) {
            return array->size();
        }
        if (const auto* array = std::get_if<std::span<const double>>(&item)) return array->size();
        return 1;
    }

    /// Passes over empty arrays and starts on the first item that has a value.
    void settle() {
        taken_ = 0;
        while (!at_end() && (count_ = count_of(items_.front())) == 0) items_ = items_.subspan(1);
    }

    std::span<const Item> items_;
    std::size_t count_ = 0;  ///< values in the first item
    std::size_t taken_ = 0;  ///< those of them already handed out
};

}  // namespace morva
