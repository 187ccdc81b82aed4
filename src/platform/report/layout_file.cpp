/*
 * Converts layouts to XML text and back, and decides which copy of a layout a report gets. The
 * write side leaves out many values that equal their defaults, and the read side starts from the
 * same defaults, so the two halves must change together: an attribute written but not taken by the
 * reader makes the file unreadable. Reading moves one stream reader down from report to group,
 * section and control, with a short-lived attribute_reader at each element. Opening goes from
 * install_layout_file to read_layout_file, and open_layout_checked adds the fallback. Layouts
 * built in code sit in a registry that must be filled before they are asked for. Faults in files
 * and their contents travel as layout_error.
 */
#include "platform/report/layout_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>

namespace report {

namespace {

// Written into each layout text. Reading accepts this number and lower, so raise it when a change
// to the format would be misread by a program that knows only the old one.
constexpr auto format_version = 1;
// Two hundred inches: more than any paper, small enough that sums of lengths stay in range.
constexpr int max_length = 200 * twips_per_inch;
// The upper limit, in points, for the font sizes of the layout and of its controls.
constexpr double max_font_size = 1000;

// The yardstick for what write_control may leave out. read_control starts from an equally fresh
// control, so changing a default in the struct also changes the meaning of existing files that
// omit the attribute.
const control default_control{};

// An invalid colour becomes an empty string, which attribute_reader::colour turns back into an
// invalid one, so "no colour" survives the round trip.
QString colour_text(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexRgb) : QString{};
}

// Gives the words that attribute_reader::border reads back. For example, border_left |
// border_bottom is 9 and becomes "left bottom", which reads as 1 | 8 = 9.
QString border_text(unsigned sides) {
    if (sides == border_all) return QStringLiteral("all");
    if (sides == border_none) return QStringLiteral("none");
    QStringList parts;
    if (sides & border_left) parts << QStringLiteral("left");
    if (sides & border_top) parts << QStringLiteral("top");
    if (sides & border_right) parts << QStringLiteral("right");
    if (sides & border_bottom) parts << QStringLiteral("bottom");
    return parts.join(u' ');
}

QString bool_text(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// The words here and in valign_text and scope_text must match the option lists in read_control, or
// a written file is refused on reading. A new enumerator needs its word in both places.
QString align_text(horizontal_alignment a) {
    switch (a) {
    case horizontal_alignment::left: return QStringLiteral("left");
    case horizontal_alignment::center: return QStringLiteral("center");
    case horizontal_alignment::right: return QStringLiteral("right");
    }
    return {};
}

QString valign_text(vertical_alignment a) {
    switch (a) {
    case vertical_alignment::top: return QStringLiteral("top");
    case vertical_alignment::middle: return QStringLiteral("middle");
    case vertical_alignment::bottom: return QStringLiteral("bottom");
    }
    return {};
}

QString scope_text(summary_scope s) {
    switch (s) {
    case summary_scope::page: return QStringLiteral("page");
    case summary_scope::group: return QStringLiteral("group");
    case summary_scope::report: return QStringLiteral("report");
    }
    return {};
}

QString number_text(double d) { return QString::number(d, 'g', 10); }

// The element name carries the kind, and the four place and size attributes are written even when
// zero. The rest appear only when they differ from what read_control assumes in their absence,
// which keeps the file short for a user to edit.
void write_control(QXmlStreamWriter& w, const control& c) {
    w.writeStartElement(kind_name(c.kind));
    const auto& d = default_control;
    if (!c.name.isEmpty()) w.writeAttribute(QStringLiteral("name"), c.name);
    w.writeAttribute(QStringLiteral("left"), QString::number(c.left));
    w.writeAttribute(QStringLiteral("top"), QString::number(c.top));
    w.writeAttribute(QStringLiteral("width"), QString::number(c.width));
    w.writeAttribute(QStringLiteral("height"), QString::number(c.height));
    if (!c.text.isEmpty()) w.writeAttribute(QStringLiteral("text"), c.text);
    if (!c.data_field.isEmpty()) w.writeAttribute(QStringLiteral("data-field"), c.data_field);
    if (!c.format.isEmpty()) w.writeAttribute(QStringLiteral("format"), c.format);
    if (!c.picture.isEmpty()) w.writeAttribute(QStringLiteral("picture"), c.picture);
    if (!c.font.family.isEmpty()) w.writeAttribute(QStringLiteral("font-family"), c.font.family);
    // Size 0 stands for the layout's size and is expressed by leaving the attribute out; real()
    // then falls back to 0.
    if (c.font.size > 0) w.writeAttribute(QStringLiteral("font-size"), number_text(c.font.size));
    if (c.font.bold) w.writeAttribute(QStringLiteral("bold"), bool_text(true));
    if (c.font.italic) w.writeAttribute(QStringLiteral("italic"), bool_text(true));
    if (c.font.underline) w.writeAttribute(QStringLiteral("underline"), bool_text(true));
    if (c.align != d.align) w.writeAttribute(QStringLiteral("align"), align_text(c.align));
    if (c.valign != d.valign) w.writeAttribute(QStringLiteral("valign"), valign_text(c.valign));
    if (c.right_to_left != d.right_to_left)
        w.writeAttribute(QStringLiteral("direction"), c.right_to_left ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    if (c.wrap != d.wrap) w.writeAttribute(QStringLiteral("wrap"), bool_text(c.wrap));
    if (c.can_grow != d.can_grow) w.writeAttribute(QStringLiteral("can-grow"), bool_text(c.can_grow));
    if (c.shrink_to_fit != d.shrink_to_fit) w.writeAttribute(QStringLiteral("shrink-to-fit"), bool_text(c.shrink_to_fit));
    if (c.visible != d.visible) w.writeAttribute(QStringLiteral("visible"), bool_text(c.visible));
    if (c.fore_colour != d.fore_colour) w.writeAttribute(QStringLiteral("fore-colour"), colour_text(c.fore_colour));
    if (c.back_colour.isValid()) w.writeAttribute(QStringLiteral("back-colour"), colour_text(c.back_colour));
    if (c.border != d.border) w.writeAttribute(QStringLiteral("border"), border_text(c.border));
    if (c.border_width != d.border_width) w.writeAttribute(QStringLiteral("border-width"), QString::number(c.border_width));
    if (c.border_colour != d.border_colour) w.writeAttribute(QStringLiteral("border-colour"), colour_text(c.border_colour));
    // These attributes may only be written for a summary: read_control takes them for that kind
    // alone, and on another control finish() would refuse them as unknown. Function and scope are
    // written even at their defaults, so they are there for the user to change.
    if (c.kind == control_kind::summary) {
        w.writeAttribute(QStringLiteral("function"),
                         c.function == summary_function::sum ? QStringLiteral("sum") : QStringLiteral("count"));
        w.writeAttribute(QStringLiteral("scope"), scope_text(c.scope));
        if (!c.group.isEmpty()) w.writeAttribute(QStringLiteral("group"), c.group);
    }
    w.writeEndElement();
}

// Controls are written in vector order and read_section appends them in file order, so their
// sequence survives the round trip.
void write_section(QXmlStreamWriter& w, const section& s) {
    w.writeStartElement(kind_name(s.kind));
    w.writeAttribute(QStringLiteral("name"), s.name);
    w.writeAttribute(QStringLiteral("height"), QString::number(s.height));
    if (!s.visible) w.writeAttribute(QStringLiteral("visible"), bool_text(false));
    if (s.new_page_before) w.writeAttribute(QStringLiteral("new-page-before"), bool_text(true));
    if (s.back_colour.isValid()) w.writeAttribute(QStringLiteral("back-colour"), colour_text(s.back_colour));
    for (const auto& c : s.controls) write_control(w, c);
    w.writeEndElement();
}

// Reads one element's attributes, refusing any it does not know and any value
// that is not of its kind, so that a mistyped edit is reported, not ignored.
class attribute_reader {
public:
    // Copies the attributes of the element the reader stands on, so it must be constructed before
    // the reader moves on. Each getter removes what it takes from the copy, and what remains at
    // finish() is unknown.
    attribute_reader(QXmlStreamReader& r, const QString& source) : r_(r), source_(source) {
        for (const auto& a : r.attributes()) values_[a.name().toString()] = a.value().toString();
    }

    // The line is where the reader stands now, so a fault must be reported before moving to the
    // next element. Being noreturn, it lets boolean() and choice() end in a call to it without
    // returning a value.
    [[noreturn]] void fail(const QString& what) const {
        throw layout_error(QStringLiteral("%1, line %2: %3")
                               .arg(source_)
                               .arg(r_.lineNumber())
                               .arg(what)
                               .toStdString());
    }

    bool has(const QString& key) const { return values_.count(key) != 0; }

    // Takes the value out of the map, so a second request for the same key yields the fallback.
    // The fallback is for an absent attribute; one that is present but empty gives an empty
    // string.
    QString text(const QString& key, const QString& fallback = {}) {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        auto v = it->second;
        values_.erase(it);
        return v;
    }

    // Lengths are bounded so that no sum of them overflows while pages are laid out.
    int integer(const QString& key, int fallback, int least = -max_length, int most = max_length) {
        // The fallback is returned unchecked; only values from the file are held to the range.
        if (!has(key)) return fallback;
        auto s = text(key);
        bool ok = false;
        // toInt also fails on fractions and on numbers too large for an int, so "1.5" is reported
        // as not a whole number. With the default limits of 200 * 1440 = 288000 twips either way,
        // "300000" parses but fails the range test below.
        int v = s.trimmed().toInt(&ok);
        if (!ok) fail(QStringLiteral("%1=\"%2\" is not a whole number").arg(key, s));
        if (v < least || v > most)
            fail(QStringLiteral("%1=\"%2\" is out of range (%3 to %4)").arg(key, s).arg(least).arg(most));
        return v;
    }

    double real(const QString& key, double fallback) {
        if (!has(key)) return fallback;
        auto s = text(key);
        bool ok = false;
        double v = s.trimmed().toDouble(&ok);
        // The range test is negated as a whole so that NaN, for which both comparisons are false,
        // is refused too.
        if (!ok || !(v >= 0 && v <= max_font_size)) fail(QStringLiteral("%1=\"%2\" is not a size").arg(key, s));
        return v;
    }

    // Letter case and surrounding spaces do not matter, so " Yes " is true. An empty value is an
    // error and does not mean the fallback.
    bool boolean(const QString& key, bool fallback) {
        if (!has(key)) return fallback;
        auto s = text(key).trimmed().toLower();
        if (s == u"true" || s == u"1" || s == u"yes") return true;
        if (s == u"false" || s == u"0" || s == u"no") return false;
        fail(QStringLiteral("%1=\"%2\" is neither true nor false").arg(key, s));
    }

    QColor colour(const QString& key, const QColor& fallback) {
        if (!has(key)) return fallback;
        auto s = text(key).trimmed();
        // An attribute present but empty means "no colour", unlike an absent one, which keeps the
        // fallback. This is how a file can clear a colour whose default is a valid one.
        if (s.isEmpty()) return {};
        QColor c = QColor::fromString(s);
        if (!c.isValid()) fail(QStringLiteral("%1=\"%2\" is not a colour").arg(key, s));
        return c;
    }

    // The value is lowered before the comparison, so the option words must be given in lower case
    // or they can never match.
    template <typename E>
    E choice(const QString& key, E fallback, std::initializer_list<std::pair<const char16_t*, E>> options) {
        if (!has(key)) return fallback;
        auto s = text(key).trimmed().toLower();
        for (const auto& [word, value] : options)
            if (s == QStringView(word)) return value;
        fail(QStringLiteral("%1=\"%2\" is not one of its values").arg(key, s));
    }

    // "all" and "none" count only when they stand alone: "all left" is split into parts and fails
    // on "all". Repeating a side does no harm, since the flags are combined with or.
    unsigned border(const QString& key, unsigned fallback) {
        if (!has(key)) return fallback;
        auto s = text(key).trimmed().toLower();
        if (s == u"all") return border_all;
        if (s == u"none" || s.isEmpty()) return border_none;
        unsigned sides = border_none;
        for (const auto& part : s.split(u' ', Qt::SkipEmptyParts)) {
            if (part == u"left") sides |= border_left;
            else if (part == u"top") sides |= border_top;
            else if (part == u"right") sides |= border_right;
            else if (part == u"bottom") sides |= border_bottom;
            else fail(QStringLiteral("border side \"%1\" is unknown").arg(part));
        }
        return sides;
    }

    // Every attribute must have been taken.
    void finish() const {
        // Call this after the last getter, since an attribute not yet taken counts as unknown.
        // With several left over, the message names the first in the map's key order, not in file
        // order.
        if (!values_.empty()) fail(QStringLiteral("unknown attribute \"%1\"").arg(values_.begin()->first));
    }

private:
    QXmlStreamReader& r_;
    QString source_;
    std::map<QString, QString> values_;
};

// Compares with the names write_control uses for its elements, letter case included. A new control
// kind must be added to this list, or files containing it are written but refused on reading.
std::optional<control_kind> control_kind_of(QStringView element) {
    for (auto k : {control_kind::label, control_kind::field, control_kind::image, control_kind::box, control_kind::line,
                   control_kind::page_number, control_kind::page_count, control_kind::summary})
        if (kind_name(k) == element) return k;
    return std::nullopt;
}

// Most fallbacks come from the fresh control itself, so the defaults are kept in one place, the
// struct.
control read_control(QXmlStreamReader& r, control_kind kind, const QString& source) {
    attribute_reader a(r, source);
    control c;
    c.kind = kind;
    c.name = a.text(QStringLiteral("name"));
    c.left = a.integer(QStringLiteral("left"), 0);
    c.top = a.integer(QStringLiteral("top"), 0);
    // Width and height start at 0, while left and top above may be negative, down to the general
    // limit.
    c.width = a.integer(QStringLiteral("width"), 0, 0);
    c.height = a.integer(QStringLiteral("height"), 0, 0);
    c.text = a.text(QStringLiteral("text"));
    c.data_field = a.text(QStringLiteral("data-field"));
    c.format = a.text(QStringLiteral("format"));
    c.picture = a.text(QStringLiteral("picture"));
    c.font.family = a.text(QStringLiteral("font-family"));
    c.font.size = a.real(QStringLiteral("font-size"), 0);
    c.font.bold = a.boolean(QStringLiteral("bold"), false);
    c.font.italic = a.boolean(QStringLiteral("italic"), false);
    c.font.underline = a.boolean(QStringLiteral("underline"), false);
    c.align = a.choice(QStringLiteral("align"), c.align,
                       {{u"left", horizontal_alignment::left},
                        {u"center", horizontal_alignment::center},
                        {u"right", horizontal_alignment::right}});
    c.valign = a.choice(QStringLiteral("valign"), c.valign,
                        {{u"top", vertical_alignment::top},
                         {u"middle", vertical_alignment::middle},
                         {u"bottom", vertical_alignment::bottom}});
    c.right_to_left = a.choice(QStringLiteral("direction"), c.right_to_left, {{u"rtl", true}, {u"ltr", false}});
    c.wrap = a.boolean(QStringLiteral("wrap"), c.wrap);
    c.can_grow = a.boolean(QStringLiteral("can-grow"), c.can_grow);
    c.shrink_to_fit = a.boolean(QStringLiteral("shrink-to-fit"), c.shrink_to_fit);
    c.visible = a.boolean(QStringLiteral("visible"), c.visible);
    c.fore_colour = a.colour(QStringLiteral("fore-colour"), c.fore_colour);
    c.back_colour = a.colour(QStringLiteral("back-colour"), c.back_colour);
    c.border = a.border(QStringLiteral("border"), c.border);
    // Limited to an inch, far tighter than the general length limit.
    c.border_width = a.integer(QStringLiteral("border-width"), c.border_width, 0, twips_per_inch);
    c.border_colour = a.colour(QStringLiteral("border-colour"), c.border_colour);
    if (kind == control_kind::summary) {
        c.function = a.choice(QStringLiteral("function"), c.function,
                              {{u"sum", summary_function::sum}, {u"count", summary_function::count}});
        c.scope = a.choice(QStringLiteral("scope"), c.scope,
                           {{u"page", summary_scope::page},
                            {u"group", summary_scope::group},
                            {u"report", summary_scope::report}});
        c.group = a.text(QStringLiteral("group"));
    }
    // finish() comes first, while the reader still stands on the control's start tag, so that its
    // message gives the right line. Skipping then consumes everything up to the end tag, child
    // elements included, which leaves the loop in read_section ready for the next sibling.
    a.finish();
    r.skipCurrentElement();
    return c;
}

// Fills a section that already has its kind and perhaps a name; the kind stays, and the name is
// replaced only if the file gives one. The other attributes go back to their defaults when absent.
void read_section(QXmlStreamReader& r, section& s, const QString& source) {
    {
        // The inner block ends the attribute reader's life before the loop below moves the stream
        // to the child elements.
        attribute_reader a(r, source);
        s.name = a.text(QStringLiteral("name"), s.name);
        s.height = a.integer(QStringLiteral("height"), 0, 0);
        s.visible = a.boolean(QStringLiteral("visible"), true);
        s.new_page_before = a.boolean(QStringLiteral("new-page-before"), false);
        s.back_colour = a.colour(QStringLiteral("back-colour"), {});
        a.finish();
    }
    // If the same section element occurs twice, the later one replaces the controls of the earlier
    // one and does not add to them.
    s.controls.clear();
    // The loop ends at the section's end tag and equally on an XML error; layout_from_text checks
    // for the error once everything has unwound.
    while (r.readNextStartElement()) {
        auto kind = control_kind_of(r.name());
        // The attribute reader is created here only for its fail(), which adds the source and line
        // to the message.
        if (!kind) attribute_reader(r, source).fail(QStringLiteral("unknown control <%1>").arg(r.name()));
        s.controls.push_back(read_control(r, *kind, source));
    }
}

void read_group(QXmlStreamReader& r, group_level& g, const QString& source) {
    {
        attribute_reader a(r, source);
        g.name = a.text(QStringLiteral("name"));
        g.field = a.text(QStringLiteral("field"));
        a.finish();
    }
    // Set before the sections are read, because read_section uses the present name as its
    // fallback. A group "city" thus gets "city_header" and "city_footer" unless its sections carry
    // a name attribute of their own.
    g.header.name = g.name + QStringLiteral("_header");
    g.footer.name = g.name + QStringLiteral("_footer");
    while (r.readNextStartElement()) {
        if (r.name() == kind_name(section_kind::group_header)) read_section(r, g.header, source);
        else if (r.name() == kind_name(section_kind::group_footer)) read_section(r, g.footer, source);
        else attribute_reader(r, source).fail(QStringLiteral("unknown element <%1> in a group").arg(r.name()));
    }
}

}  // namespace

QString built_in_layout_folder() { return QStringLiteral(":/report_layouts"); }

namespace {
// A static inside a function is constructed at its first use, so a layout can be registered during
// the start-up of another source file, whatever the order of initialization. Keys are trimmed and
// in lower case; each function that looks a name up must do the same.
std::map<QString, layout_builder>& builders() {
    static std::map<QString, layout_builder> all;
    return all;
}
}  // namespace

// Registering a name again replaces the earlier builder, and names that differ only in case or
// outer spaces count as the same.
void register_built_in_layout(const QString& name, layout_builder build) {
    builders()[name.trimmed().toLower()] = std::move(build);
}

std::optional<layout> built_in_layout(const QString& name) {
    const auto found = builders().find(name.trimmed().toLower());
    if (found == builders().end()) return std::nullopt;
    // The builder runs at each call, so the caller gets a layout of its own to change. The name is
    // then set as it was asked for, not as the builder or the key spells it.
    layout l = found->second();
    l.name = name;
    return l;
}

std::vector<QString> built_in_layout_names() {
    std::vector<QString> names;
    for (const auto& [name, build] : builders()) names.push_back(name);
    return names;
}

// Groups are written outermost first, each holding both its header and its footer, so a footer
// comes before the detail here although it prints after it. The reader takes the top-level
// sections in any order, but the sequence of the groups is their nesting.
QString layout_to_text(const layout& l) {
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QString::number(format_version));
    w.writeAttribute(QStringLiteral("name"), l.name);
    w.writeAttribute(QStringLiteral("font-family"), l.font_family);
    w.writeAttribute(QStringLiteral("font-size"), number_text(l.font_size));
    if (l.width > 0) w.writeAttribute(QStringLiteral("width"), QString::number(l.width));
    write_section(w, l.report_header);
    write_section(w, l.page_header);
    for (const auto& g : l.groups) {
        w.writeStartElement(QStringLiteral("group"));
        w.writeAttribute(QStringLiteral("name"), g.name);
        w.writeAttribute(QStringLiteral("field"), g.field);
        write_section(w, g.header);
        write_section(w, g.footer);
        w.writeEndElement();
    }
    write_section(w, l.detail);
    write_section(w, l.page_footer);
    write_section(w, l.report_footer);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

layout layout_from_text(const QString& text, const QString& source_name) {
    const QString source = source_name.isEmpty() ? QStringLiteral("layout") : source_name;
    QXmlStreamReader r(text);
    layout l;
    // Empty text ends up here too, as does an XML error before the first element. The line is
    // raised to at least 1 for the message.
    if (!r.readNextStartElement() || r.name() != u"report")
        throw layout_error(QStringLiteral("%1, line %2: not a report layout (no <report> element)")
                               .arg(source)
                               .arg(std::max<qint64>(1, r.lineNumber()))
                               .toStdString());
    {
        attribute_reader a(r, source);
        // A file without a version counts as the present one. The check comes before the other
        // attributes, so a newer file is reported as newer and not as having an unknown attribute:
        // with format_version 1, version="2" stops here.
        int version = a.integer(QStringLiteral("version"), format_version);
        if (version > format_version) a.fail(QStringLiteral("layout version %1 is newer than this program").arg(version));
        l.name = a.text(QStringLiteral("name"));
        l.font_family = a.text(QStringLiteral("font-family"), l.font_family);
        l.font_size = a.real(QStringLiteral("font-size"), l.font_size);
        l.width = a.integer(QStringLiteral("width"), 0, 0);
        a.finish();
    }
    while (r.readNextStartElement()) {
        // This is a view into the reader's own data, so it may be used only until the reader moves
        // on. In the chain below, the comparisons and the error message come before that.
        const auto element = r.name();
        if (element == kind_name(section_kind::report_header)) read_section(r, l.report_header, source);
        else if (element == kind_name(section_kind::page_header)) read_section(r, l.page_header, source);
        else if (element == kind_name(section_kind::detail)) read_section(r, l.detail, source);
        else if (element == kind_name(section_kind::page_footer)) read_section(r, l.page_footer, source);
        else if (element == kind_name(section_kind::report_footer)) read_section(r, l.report_footer, source);
        else if (element == u"group") {
            // Added in file order, which makes the first group the outermost. The reference passed
            // on stays valid because the vector does not grow while the group is read.
            l.groups.emplace_back();
            read_group(r, l.groups.back(), source);
        } else {
            attribute_reader(r, source).fail(QStringLiteral("unknown element <%1>").arg(element));
        }
    }
    // The reading loops stop on an XML error just as they do at an end tag, so without this check
    // a file cut off in the middle of a section would pass as a shorter but complete layout.
    if (r.hasError())
        throw layout_error(
            QStringLiteral("%1, line %2: %3").arg(source).arg(r.lineNumber()).arg(r.errorString()).toStdString());
    return l;
}

layout read_layout_file(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw layout_error(QStringLiteral("%1: %2").arg(path, f.errorString()).toStdString());
    // The bytes are taken as UTF-8, the encoding write_layout_file and install_layout_file use for
    // generated text. The path serves as the source name in parse errors.
    return layout_from_text(QString::fromUtf8(f.readAll()), path);
}

void write_layout_file(const layout& l, const QString& path) {
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure on the
    // way leaves the previous layout file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(layout_to_text(l).toUtf8()) < 0 || !f.commit())
        throw layout_error(QStringLiteral("%1: %2").arg(path, f.errorString()).toStdString());
}

QString find_layout_file(const QString& folder, const QString& name) {
    const QString wanted = name.trimmed() + QStringLiteral(".rpx");
    QDir dir(folder);
    // Names are compared here and not by opening a path, so "Sales.RPX" is found for "sales" on a
    // file system that distinguishes case. A folder that does not exist lists no entries and gives
    // an empty result.
    for (const auto& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

QString install_layout_file(const QString& folder, const QString& name, const QString& built_in_folder) {
    // An existing file is returned without being opened or checked, so a user's edits are not
    // overwritten, even when the file turns out to be faulty.
    if (auto existing = find_layout_file(folder, name); !existing.isEmpty()) return existing;
    const QString built_in = find_layout_file(built_in_folder, name);
    QByteArray bytes;
    if (!built_in.isEmpty()) {
        QFile source(built_in);
        if (!source.open(QIODevice::ReadOnly))
            throw layout_error(QStringLiteral("%1: %2").arg(built_in, source.errorString()).toStdString());
        bytes = source.readAll();
    } else if (auto built = built_in_layout(name)) {
        // A layout built in code passes through the same text form as a file, so what the builder
        // sets must survive layout_to_text and layout_from_text to reach the print.
        bytes = layout_to_text(*built).toUtf8();
    } else {
        throw layout_error(
            QStringLiteral("%1.rpx: no layout file in %2 and no built-in layout").arg(name, folder).toStdString());
    }
    // Done only once there is something to write, so an unknown name does not leave an empty
    // folder behind. mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw layout_error(QStringLiteral("%1: the layout folder cannot be created").arg(folder).toStdString());
    const QString target = QDir(folder).filePath(name.trimmed().toLower() + QStringLiteral(".rpx"));
    QSaveFile out(target);
    // A short write counts as a failure, and without commit() the target does not appear, so a
    // later call will not find half a layout and take it for the user's file.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw layout_error(QStringLiteral("%1: %2").arg(target, out.errorString()).toStdString());
    // A file copied out of the resources keeps their read-only mode; the user must be able to edit it.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    return target;
}

layout open_layout(const QString& folder, const QString& name, const QString& built_in_folder) {
    auto l = read_layout_file(install_layout_file(folder, name, built_in_folder));
    // Changes only the layout in memory; the name attribute in the file stays as it is.
    l.name = name;
    return l;
}

checked_layout open_layout_checked(const QString& folder, const QString& name, const QString& built_in_folder) {
    checked_layout out;
    try {
        // Besides a faulty file, this also fails when the layout folder cannot be created or
        // written. The fallback below reads the built-in layout directly, so the report can still
        // print in that case.
        out.l = open_layout(folder, name, built_in_folder);
        return out;
    } catch (const layout_error& e) {
        out.problem = QString::fromStdString(e.what());
    }
    // Looked up in the same order as in install_layout_file, the file before the builder, so the
    // fallback is the layout that a first use would have installed.
    const QString built_in = find_layout_file(built_in_folder, name);
    if (!built_in.isEmpty()) {
        out.l = read_layout_file(built_in);
    } else if (auto built = built_in_layout(name)) {
        out.l = std::move(*built);
    } else {
        // Throws the first message again, since that one says what went wrong with the layout
        // asked for.
        throw layout_error(out.problem.toStdString());
    }
    out.l.name = name;
    // Set only on this path, so built_in goes together with a problem text; a freshly installed
    // built-in layout that reads well leaves it false.
    out.built_in = true;
    return out;
}

}  // namespace report
