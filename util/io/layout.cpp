/*
 * Parses a layout string into a tree of descriptors and walks that tree against a list of values
 * to produce lines. LayoutParser builds the tree. LayoutWalk goes through it in order, takes
 * values from its ItemCursor for the data descriptors, and has the fill functions write them into
 * columns reserved in LineBuffer. The buffer hands large pieces to the sink at line ends, and
 * format_items drains what is left after the walk.
 */
#include "util/io/layout.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "util/io/fields.h"

namespace morva {
namespace {

[[noreturn]] void reject(std::string_view layout, const char* reason) {
    // Flushed first because abort need not do it, and the output that led up to the error would be
    // lost.
    std::fflush(stdout);
    std::fprintf(stderr, "Bad layout %s: %s.\n", std::string(layout).c_str(), reason);
    std::abort();
}

struct Descriptor {
    char code = 0;  ///< as in the layout: one of I F E D A L X P / $ ' (
    int count = 1;  ///< the number before it: repeats, or the n of nX and the k of kP
    int width = 0;  ///< 0 for a plain A
    // For Iw the default of 1 makes a zero print as 0.
    int digits = 1;
    std::string literal;
    std::vector<Descriptor> group;
};

// Recursive descent over rest_, which shrinks from the front as characters are taken; layout_
// stays whole for the messages.
class LayoutParser {
public:
    explicit LayoutParser(std::string_view layout) : layout_(layout), rest_(layout) {}

    std::vector<Descriptor> parse() {
        if (!accept('(')) reject(layout_, "it must begin with a parenthesis");
        std::vector<Descriptor> descriptors = parse_group();
        if (!rest_.empty()) reject(layout_, "text follows its last parenthesis");
        return descriptors;
    }

private:
    // Called once the opening parenthesis is taken, and takes the closing one itself. Commas are
    // optional, so 1P5D16.8 is read as 1P and then 5D16.8.
    std::vector<Descriptor> parse_group() {
        std::vector<Descriptor> group;
        while (!accept(')')) {
            if (!accept(',') && !accept(' ')) group.push_back(parse_descriptor());
        }
        return group;
    }

    Descriptor parse_descriptor() {
        Descriptor descriptor;
        descriptor.count = accept_number().value_or(1);
        descriptor.code = take();
        switch (descriptor.code) {
            case 'I':
                descriptor.width = take_number();
                if (accept('.')) descriptor.digits = take_number();
                break;
            case 'F':
            case 'E':
            case 'D':
                descriptor.width = take_number();
                if (!accept('.')) reject(layout_, "a real needs its number of decimals");
                descriptor.digits = take_number();
                break;
            case 'L': descriptor.width = take_number(); break;
            case 'A': descriptor.width = accept_number().value_or(0); break;
            case '\'': descriptor.literal = parse_literal(); break;
            case '(': descriptor.group = parse_group(); break;
            case 'X':
            case 'P':
            case '/':
            case '$': break;
            default: reject(layout_, "unknown descriptor");
        }
        return descriptor;
    }

    std::string parse_literal() {
        std::string literal;
        // A quote ends the text unless another follows it; then accept takes the second and one
        // quote is kept, so it''s gives it's.
        for (char c = take(); c != '\'' || accept('\''); c = take()) literal += c;
        return literal;
    }

    char take() {
        if (rest_.empty()) reject(layout_, "it ends too early");
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    bool accept(char c) {
        if (!rest_.starts_with(c)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    // The number may be negative, as in -1P. On failure rest_ is unchanged, so the caller can go
    // on from the same character.
    std::optional<int> accept_number() {
        int number = 0;
        const auto [stop, error] =
            std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
        if (error != std::errc{}) return std::nullopt;
        rest_.remove_prefix(stop - rest_.data());
        return number;
    }

    int take_number() {
        const std::optional<int> number = accept_number();
        if (!number || *number < 0) reject(layout_, "a width is missing");
        return *number;
    }

    std::string_view layout_;
    std::string_view rest_;
};

/// Collects output and passes it on whenever a good piece has come together.
class LineBuffer {
public:
    explicit LineBuffer(const std::function<void(std::string_view)>& sink) : sink_(sink) {}

    void skip(int blanks) { pending_blanks_ += blanks; }

    /// The next `width` columns, for the caller to fill.
    std::span<char> field(std::size_t width) {
        const std::size_t end = used_ + pending_blanks_ + width;
        // Growing may move the text, so a span from an earlier call must not be used after this
        // one. The columns can still hold characters of drained lines, so the caller has to fill
        // each of them.
        if (end > text_.size()) text_.resize(2 * end);
        for (; pending_blanks_ > 0; --pending_blanks_) text_[used_++] = ' ';
        used_ = end;
        return {text_.data() + end - width, width};
    }

    void end_line() {
        // Blanks are only counted until a field follows them, so those still pending at the end of
        // a line can be dropped here.
        pending_blanks_ = 0;
        field(1)[0] = '\n';
        // Draining at line ends keeps lines whole; a piece can therefore be longer than
        // piece_size.
        if (used_ >= piece_size) drain();
    }

    void drain() {
        sink_({text_.data(), used_});
        used_ = 0;
    }

private:
    static constexpr std::size_t piece_size = 64 * 1024;

    const std::function<void(std::string_view)>& sink_;
    std::string text_;
    std::size_t used_ = 0;
    std::size_t pending_blanks_ = 0;
};

class LayoutWalk {
public:
    LayoutWalk(std::string_view layout, std::span<const Item> items, LineBuffer& lines)
        : layout_(layout), values_(items), lines_(lines) {}

    void run() {
        const std::vector<Descriptor> descriptors = LayoutParser(layout_).parse();
        walk(descriptors);
        const std::span<const Descriptor> repeated = reversion(descriptors);
        while (!values_.at_end()) {
            lines_.end_line();
            took_value_ = false;
            walk(repeated);
            // A pass that takes no value would be repeated forever.
            if (!took_value_) reject(layout_, "it has no field for the remaining values");
        }
        if (!leave_line_open_) lines_.end_line();
    }

private:
    // The span starts at the group's own descriptor, so its repeat count applies again. With ('
    // NAtoms=',I6,/,(1X,5D16.8)), one integer and 12 reals, the first walk writes 5 reals and the
    // two repeats write 5 and 2.
    static std::span<const Descriptor> reversion(std::span<const Descriptor> descriptors) {
        for (std::size_t i = descriptors.size(); i-- > 0;) {
            if (descriptors[i].code == '(') return descriptors.subspan(i);
        }
        return descriptors;
    }

    /// False when the walk stopped for want of a value.
    bool walk(std::span<const Descriptor> descriptors) {
        // all_of stops at the first false, so running out of values inside a nested group ends the
        // outer lists too.
        return std::ranges::all_of(descriptors, [this](const Descriptor& d) { return apply(d); });
    }

    bool apply(const Descriptor& descriptor) {
        switch (descriptor.code) {
            case 'X': lines_.skip(descriptor.count); break;
            // The scale outlasts its group and also holds in repeats of the layout, until another
            // P.
            case 'P': scale_ = descriptor.count; break;
            case '$': leave_line_open_ = true; break;
            case '\'': write_text(descriptor.literal, 0); break;
            case '/':
                for (int i = 0; i < descriptor.count; ++i) lines_.end_line();
                break;
            case '(':
                for (int i = 0; i < descriptor.count; ++i) {
                    if (!walk(descriptor.group)) return false;
                }
                break;
            default:
                for (int i = 0; i < descriptor.count; ++i) {
                    // Checked before each repeat, so 5D16.8 with two values left writes two fields
                    // and stops.
                    if (values_.at_end()) return false;
                    write_value(descriptor);
                }
        }
        return true;
    }

    void write_value(const Descriptor& d) {
        took_value_ = true;
        // A is handled first because a plain A has no width until its text is known.
        if (d.code == 'A') return write_text(take<std::string_view>(), d.width);

        const std::span<char> field = lines_.field(d.width);
        switch (d.code) {
            case 'I': return fill_integer(field, take<std::int64_t>(), d.digits);
            case 'L': return fill_logical(field, take<bool>());
            case 'F': return fill_fixed(field, take<double>(), d.digits, scale_);
            default: return fill_exponential(field, take<double>(), d.digits, scale_, d.code);
        }
    }

    void write_text(std::string_view text, std::size_t width) {
        fill_text(lines_.field(width > 0 ? width : text.size()), text);
    }

    template <class T>
    T take() {
        const T* value = values_.take<T>();
        if (value == nullptr) reject(layout_, "a value does not match its descriptor");
        return *value;
    }

    std::string_view layout_;
    ItemCursor values_;
    LineBuffer& lines_;
    int scale_ = 0;
    bool leave_line_open_ = false;
    bool took_value_ = false;
};

}  // namespace

void format_items(std::string_view layout, std::span<const Item> items,
                  const std::function<void(std::string_view)>& sink) {
    LineBuffer lines(sink);
    LayoutWalk(layout, items, lines).run();
    // An open last line, or lines that did not add up to a full piece, are still in the buffer.
    lines.drain();
}

std::string format_items(std::string_view layout, std::span<const Item> items) {
    std::string text;
    format_items(layout, items, [&](std::string_view piece) { text += piece; });
    // Just one newline goes, so an empty last line survives: (A,/) with the text x gives x and one
    // newline.
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

}  // namespace morva
