/*
 * Reads stored values from recordset rows without failing on what another tool may have stored.
 * The readers built on read turn a field into a flag, number, colour, decimal, text or picture
 * test. They return their fallback silently for Null, and for a value they cannot use they return
 * the fallback and report it. report names the field and its row in words built by rowName, which
 * runs small lookup queries and ignores their failures; each row and field is reported only once
 * per database. A report goes to a message box at once or, while a CollectedReports object lives,
 * into the innermost such object, which passes its entries outward or shows them together when it
 * is destroyed, so these objects must end in the reverse order of their creation.
 */
#include "storedvalues.h"

#include "cardtables.h"
#include "modData.h"
#include "modPicture.h"
#include "modSetFonts.h"
#include "pictureplacement.h"
#include "rowlookup.h"

#include "forms/dialogs.h"
#include "forms/picturebox.h"
#include "runtime/conversions.h"
#include "runtime/vberror.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

namespace stored {
namespace {
const QString kDefaultUsed = QStringLiteral("its default is used instead");
const QString kNoPicture = QStringLiteral("no picture is shown");
// A summary names this many values, and counts the rest.
constexpr int kLongestList = 20;
// Colour reads accept only 0 to 0xFFFFFF (16777215); anything else is reported and read as 0.
constexpr qint32 kLargestColour = 0xFFFFFF;
// A text named in a message is cut here: another tool may have stored a book.
constexpr int kLongestText = 40;

// Each row and field is reported once in a session; another database starts afresh.
struct Reported {
    // A weak pointer, so a closed connection is not kept alive; when it no longer matches cnData,
    // the set of reported fields is cleared.
    std::weak_ptr<Connection> database;
    // Table, the row's key (or its name where it was read without its key), field; lower case.
    std::set<std::tuple<QString, QString, QString>> fields;
};

Reported& reported() {
    static Reported instance;
    return instance;
}

CollectedReports*& collection() {
    // The innermost live CollectedReports, or null when reports go straight to a message box; each
    // collection keeps the one it replaced in m_outer.
    static CollectedReports* innermost = nullptr;
    return innermost;
}

// The value as stored; none when the recordset cannot even hand it out (a Boolean column
// holding a text or bytes).
std::optional<Variant> storedValue(const Field& field) {
    try {
        return field.value();
    } catch (const VbError& error) {
        // Only a type mismatch counts as unreadable; every other error goes on to the caller.
        if (error.number() != VbError::TypeMismatch) throw;
        return std::nullopt;
    }
}

// A value read only to name its row: none for anything odd, never a report.
std::optional<Variant> quietValue(Recordset& row, const QString& name) {
    try {
        const Variant value = row.field(name).value();
        // Null and any error are treated alike here: both give none.
        if (value.isNull()) return std::nullopt;
        return value;
    } catch (const VbError&) {
        return std::nullopt;
    }
}

// A number, or a text that holds one; none for anything else.
std::optional<double> numberOf(const Variant& value) {
    if (value.isNull() || value.type() == Variant::Type::Bytes) return std::nullopt;
    try {
        const double number = value.toDouble();
        if (std::isfinite(number)) return number;
    } catch (const VbError&) {
    }
    return std::nullopt;
}

// A whole number as the column's type holds it (halves to even), within its range: 16 bits
// for a 16-bit column, 32 for any other.
std::optional<qint64> wholeNumber(ColumnType type, const Variant& value) {
    const std::optional<double> number = numberOf(value);
    if (!number) return std::nullopt;
    // Worked: 2.5 rounds to 2 and 3.5 rounds to 4. For an Int16 column, 40000 is out of range and
    // gives none, while any other column type accepts it.
    const double whole = roundHalfEven(*number);
    const bool narrow = type == ColumnType::Int16;
    const double lowest = narrow ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const double highest = narrow ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (whole < lowest || whole > highest) return std::nullopt;
    return qint64(whole);
}

// What its column's type and the reader make of a value that is not Null; none when it
// cannot be used.
template <class T, class Convert>
T read(Recordset& row, const QString& name, T fallback, Convert convert,
       const QString& consequence = kDefaultUsed) {
    const Field field = row.field(name);
    const std::optional<Variant> value = storedValue(field);
    // Null is not a fault: it yields the fallback with no report.
    if (value && value->isNull()) return fallback;
    if (value) {
        if (const std::optional<T> usable = convert(field.type(), *value)) return *usable;
    }
    // Reached both when the recordset could not hand out the value and when convert rejected it.
    report(row, name, consequence);
    return fallback;
}

// The key of the table's row that the recordset stands on; none when it does not hold it.
std::optional<qint64> rowKey(Recordset& row, const QString& table) {
    // Only the first Key column that belongs to the table counts; if its value is not an Integer,
    // the row has no key here.
    for (int i = 0; i < row.fieldCount(); ++i) {
        if (row.fieldType(i) != ColumnType::Key ||
            cardTableOf(row.fieldTable(i)).compare(table, Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<Variant> key = quietValue(row, row.fieldName(i));
        if (key && key->type() == Variant::Type::Integer) return qint64(key->toDouble());
        return std::nullopt;
    }
    return std::nullopt;
}

// A text that can name a row; none for anything else.
std::optional<QString> nameText(const std::optional<Variant>& value) {
    // Null, non-text values and blank or whitespace-only texts give none; the text that is
    // returned is not trimmed.
    if (!value || value->type() != Variant::Type::Text || value->toText().trimmed().isEmpty())
        return std::nullopt;
    return value->toText();
}

// The first row of a query run only to name a row; none when it has none or cannot run.
RecordsetPtr namingRow(const QString& sql) {
    try {
        RecordsetPtr rows = GetRecordset(sql);
        // The recordset is returned standing on its first row; an empty result or any error gives
        // null.
        if (!rows->eof()) return rows;
    } catch (const VbError&) {
        // The row is named without it.
    }
    return nullptr;
}

QString setName(qint64 setID, const std::optional<Variant>& name) {
    if (const std::optional<QString> text = nameText(name))
        return QStringLiteral("the set \"%1\"").arg(*text);
    return QStringLiteral("the set number %1").arg(setID);
}

QString setOfKey(qint64 setID) {
    const RecordsetPtr sets =
        namingRow(QStringLiteral("SELECT SetName FROM tblSet WHERE SetID = ") + QString::number(setID));
    return setName(setID, sets ? quietValue(*sets, QStringLiteral("SetName")) : std::nullopt);
}

// "the font CardTitleFontID of the set "Name"": the set's column that names the font row.
QString fontRowName(qint64 fontID) {
    const QStringList fields = SetFontFields();
    const QString key = QString::number(fontID);
    // Worked: for font key 7 and set columns A and B, the query is SELECT SetID, SetName, A, B
    // FROM tblSet WHERE A = 7 OR B = 7, and only its first row is used.
    const RecordsetPtr sets = namingRow(QStringLiteral("SELECT SetID, SetName, ") + fields.join(", ") +
                                        QStringLiteral(" FROM tblSet WHERE ") +
                                        fields.join(" = " + key + " OR ") + QStringLiteral(" = ") + key);
    if (!sets) return QStringLiteral("the font row %1").arg(fontID);
    QString field;
    // The loop does not stop at a match, so when several columns of that set hold the key, the
    // last matching one in SetFontFields is named.
    for (const QString& name : fields) {
        const std::optional<Variant> value = quietValue(*sets, name);
        if (value && value->type() == Variant::Type::Integer && qint64(value->toDouble()) == fontID)
            field = name;
    }
    const std::optional<Variant> set = quietValue(*sets, QStringLiteral("SetID"));
    // An unreadable SetID becomes 0, which appears only when SetName cannot be read either.
    return (field.isEmpty() ? QStringLiteral("a font of ") : QStringLiteral("the font %1 of ").arg(field)) +
           setName(set ? qint64(set->toDouble()) : 0, quietValue(*sets, QStringLiteral("SetName")));
}

// "the card back "Name"", or by its number when its name cannot be read.
QString namedRow(const QString& kind, const QString& table, const QString& keyColumn,
                 const QString& nameColumn, qint64 key) {
    const RecordsetPtr rows = namingRow(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(nameColumn, table, keyColumn).arg(key));
    if (const std::optional<QString> name = rows ? nameText(quietValue(*rows, nameColumn)) : std::nullopt)
        return QStringLiteral("the %1 \"%2\"").arg(kind, *name);
    return QStringLiteral("the %1 number %2").arg(kind).arg(key);
}

// "the area "Lookout" of the board "Highland"": what of it can be read.
QString areaName(qint64 areaID) {
    const QString area = namedRow(QStringLiteral("area"), QStringLiteral("tblArea"), QStringLiteral("AreaID"),
                                  QStringLiteral("Area"), areaID);
    // The board is read by its own query, so a board that cannot be read still leaves the area's
    // name.
    const RecordsetPtr areas =
        namingRow(QStringLiteral("SELECT Board FROM tblArea WHERE AreaID = ") + QString::number(areaID));
    if (const std::optional<QString> board =
            areas ? nameText(quietValue(*areas, QStringLiteral("Board"))) : std::nullopt)
        return area + QStringLiteral(" of the board \"%1\"").arg(*board);
    return area;
}

// "the card type "Encounter / Beast (2)"": its corner texts and number that can be read.
QString cardTypeName(qint64 typeID) {
    const RecordsetPtr types = namingRow(
        QStringLiteral("SELECT UpperLeft, LowerLeft, UpperRight, LowerRight, Number FROM tblCardType "
                       "WHERE CardTypeID = ") +
        QString::number(typeID));
    if (!types) return QStringLiteral("the card type number %1").arg(typeID);
    const auto readable = [&](const char* field) {
        return nameText(quietValue(*types, QLatin1String(field)));
    };
    QStringList corners;
    for (const char* corner : {"UpperLeft", "LowerLeft", "UpperRight", "LowerRight"})
        if (const std::optional<QString> text = readable(corner)) corners << *text;
    QString name = corners.join(QStringLiteral(" / "));
    // Worked: corners "Encounter" and "Beast" with Number "2" give "Encounter / Beast (2)"; with
    // no readable corner the name is just "(2)". Only text values count, because nameText refuses
    // anything else.
    if (const std::optional<QString> number = readable("Number"))
        name += (name.isEmpty() ? QStringLiteral("(") : QStringLiteral(" (")) + *number + QLatin1Char(')');
    if (name.isEmpty()) return QStringLiteral("the card type number %1").arg(typeID);
    return QStringLiteral("the card type \"%1\"").arg(name);
}

// The key when it fits 32 bits and, for a set's, when it is a set's key; otherwise it is
// reported, saying what it holds.
std::optional<qint32> usableKey(Recordset& row, const QString& field, bool ofSet) {
    const std::optional<qint32> key = storedKey(row.field(field));
    // A set's key must also pass isSetKey, which refuses 0; any other key only has to be readable
    // by storedKey.
    if (key && (!ofSet || isSetKey(*key))) return key;
    const QString range = QStringLiteral("a whole number from %1 to %2")
                              .arg(std::numeric_limits<qint32>::min())
                              .arg(std::numeric_limits<qint32>::max());
    // The message states the accepted range and then the stored value in words, as valueText gives
    // it.
    report(row, field,
           (ofSet ? QStringLiteral("the set is left out: a set's key is %1 other than 0, and this one is %2")
                  : QStringLiteral("it is left out of the list: a key is %1, and this one is %2"))
               .arg(range, valueText(row, field)));
    return std::nullopt;
}

QString sentence(const CollectedReports::Entry& entry) {
    QString text =
        QStringLiteral("The value stored in %1 cannot be used, so %2.").arg(entry.what, entry.consequence);
    if (!entry.advice.isEmpty()) text += QStringLiteral("\r\n\r\n") + entry.advice;
    return text;
}
} // namespace

// A set row is named by its SetName or number. A card, character or large card row is named by its
// Nr, or failing that its title, or failing that just its kind, followed by its set. A row of any
// other table is named by a lookup for that table by its key, or as "a row of" the table when it
// has no key.
QString rowName(Recordset& row, const QString& table) {
    const auto is = [&](const char* name) {
        return table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    const std::optional<Variant> setKey = quietValue(row, QStringLiteral("SetID"));
    // An unreadable or out-of-range SetID counts as 0, which leaves the set out of the name.
    const qint64 set = setKey ? wholeNumber(ColumnType::Int32, *setKey).value_or(0) : 0;
    if (is("tblSet")) return setName(set, quietValue(row, QStringLiteral("SetName")));

    QString kind;
    QString title = QStringLiteral("Title");
    if (is("tblCard")) {
        kind = QStringLiteral("card");
    } else if (is("tblCharacter")) {
        kind = QStringLiteral("character");
        title = QStringLiteral("Name");
    } else if (is("tblLargeCard")) {
        kind = QStringLiteral("large card");
    }
    const std::optional<qint64> key = rowKey(row, table);
    if (kind.isEmpty()) {
        if (!key) return QStringLiteral("a row of ") + table;
        if (is("tblFont")) return fontRowName(*key);
        if (is("tblCardBack"))
            return namedRow(QStringLiteral("card back"), table, QStringLiteral("CardBackID"),
                            QStringLiteral("BackText"), *key);
        if (is("tblCharacterBack"))
            return namedRow(QStringLiteral("character back"), table, QStringLiteral("CharacterBackID"),
                            QStringLiteral("BackText"), *key);
        if (is("tblCardType")) return cardTypeName(*key);
        if (is("tblArea")) return areaName(*key);
        if (is("tblAlignment"))
            return namedRow(QStringLiteral("alignment"), table, QStringLiteral("AlignmentID"),
                            QStringLiteral("Alignment"), *key);
        if (is("tblPicFormat"))
            return namedRow(QStringLiteral("picture format"), table, QStringLiteral("PicFormatID"),
                            QStringLiteral("PicFormat"), *key);
        return QStringLiteral("the row %1 of %2").arg(*key).arg(table);
    }
    const std::optional<Variant> nr = quietValue(row, QStringLiteral("Nr"));
    // Nr must fit 16 bits here; a value outside that range is dropped and the title is used
    // instead.
    const std::optional<qint64> number = nr ? wholeNumber(ColumnType::Int16, *nr) : std::nullopt;
    // Without its number a row is told from the others by its title.
    const std::optional<QString> titled = nameText(quietValue(row, title));
    QString card = QStringLiteral("a ") + kind;
    if (number)
        card = QStringLiteral("%1 %2").arg(kind).arg(*number);
    else if (titled)
        card = QStringLiteral("the %1 \"%2\"").arg(kind, *titled);
    // Worked: card Nr 5 in set 3, whose SetName is "Core", gives "card 5 of the set "Core"".
    if (set == 0) return card;
    return card + QStringLiteral(" of ") + setOfKey(set);
}

std::optional<QString> name(Recordset& row, const QString& field) {
    return nameText(quietValue(row, field));
}

bool flag(Recordset& row, const QString& field) {
    return read<bool>(row, field, false, [](ColumnType, const Variant& value) -> std::optional<bool> {
        // Any non-zero number reads as true, so 1, -1 and 0.5 are all true; a value that numberOf
        // cannot read is reported.
        if (const std::optional<double> number = numberOf(value)) return *number != 0;
        return std::nullopt;
    });
}

qint32 number(Recordset& row, const QString& field, qint32 fallback) {
    return read<qint32>(row, field, fallback,
                        [](ColumnType type, const Variant& value) -> std::optional<qint32> {
                            // The column's own width applies: a value in a 16-bit column must fit
                            // 16 bits even though the result is 32-bit.
                            if (const std::optional<qint64> whole = wholeNumber(type, value))
                                return qint32(*whole);
                            return std::nullopt;
                        });
}

qint32 colour(Recordset& row, const QString& field) {
    return read<qint32>(row, field, 0, [](ColumnType type, const Variant& value) -> std::optional<qint32> {
        const std::optional<qint64> whole = wholeNumber(type, value);
        if (whole && *whole >= 0 && *whole <= kLargestColour) return qint32(*whole);
        return std::nullopt;
    });
}

double decimal(Recordset& row, const QString& field) {
    return read<double>(row, field, 0.0, [](ColumnType, const Variant& value) { return numberOf(value); });
}

double offset(Recordset& row, const QString& field, double pictureTwips, double roomPixels) {
    // An unusable stored value enters the placement as 0.0 once it has been reported.
    return placement::shownOffset(decimal(row, field), pictureTwips, roomPixels);
}

double extent(Recordset& row, const QString& field, double largest) {
    return placement::shownExtent(decimal(row, field), largest);
}

std::optional<qint32> listedKey(Recordset& row, const QString& field) {
    return usableKey(row, field, false);
}

std::optional<qint32> setKey(Recordset& row) {
    return usableKey(row, QStringLiteral("SetID"), true);
}

QString nr(Recordset& row) {
    return QString::number(number(row, QStringLiteral("Nr")));
}

QString valueText(Recordset& row, const QString& field) {
    const std::optional<Variant> value = storedValue(row.field(field));
    // Worked: Null gives "empty", bytes give "binary data", a 50-character text gives its first 40
    // characters plus "...", and a number gives its own text.
    if (!value) return QStringLiteral("a value its column cannot hold");
    switch (value->type()) {
    case Variant::Type::Null:
        return QStringLiteral("empty");
    case Variant::Type::Bytes:
        return QStringLiteral("binary data");
    case Variant::Type::Text: {
        const QString text = value->toText();
        return QStringLiteral("the text \"%1\"")
            .arg(text.size() > kLongestText ? text.left(kLongestText) + QStringLiteral("...") : text);
    }
    default:
        return value->toText();
    }
}

QString text(Recordset& row, const QString& field) {
    return read<QString>(row, field, QString(),
                         [](ColumnType type, const Variant& value) -> std::optional<QString> {
                             // A value must suit its column: a whole number in range for integer
                             // and key columns, a readable number for double and Boolean columns,
                             // and anything but bytes in other columns.
                             switch (type) {
                             case ColumnType::Int16:
                             case ColumnType::Int32:
                             case ColumnType::Key:
                                 if (!wholeNumber(type, value)) return std::nullopt;
                                 break;
                             case ColumnType::Double:
                             case ColumnType::Boolean:
                                 if (!numberOf(value)) return std::nullopt;
                                 break;
                             default:
                                 if (value.type() == Variant::Type::Bytes) return std::nullopt;
                                 break;
                             }
                             return value.toText();
                         });
}

bool hasBytes(Recordset& row, const QString& field) {
    return read<bool>(
        row, field, false,
        [](ColumnType, const Variant& value) -> std::optional<bool> {
            // Only bytes count as a picture; a text or number stored in a picture column is
            // reported with "no picture is shown".
            if (value.type() == Variant::Type::Bytes) return true;
            return std::nullopt;
        },
        kNoPicture);
}

void showPicture(PictureBox& box, Recordset& row, const QString& field) {
    if (!hasBytes(row, field)) {
        box.setPicture(Picture());
        return;
    }
    try {
        ShowFieldPicture(box, row.field(field));
    } catch (const VbError& error) {
        // The box is empty again.
        if (error.number() != VbError::InvalidPicture) throw;
        report(row, field, kNoPicture);
    }
}

void report(Recordset& row, const QString& field, const QString& consequence, const QString& advice) {
    Reported& done = reported();
    if (done.database.lock() != cnData) {
        done.fields.clear();
        done.database = cnData;
    }
    // A card's pictures and its other values are one row to the user.
    const QString table = cardTableOf(row.field(field).table());
    const std::optional<qint64> key = rowKey(row, table);
    // Rows without a readable key are told apart by their lower-case name, so two such rows with
    // the same name share a single report.
    const QString identity = key ? QString::number(*key) : rowName(row, table).toLower();
    // emplace fails for a triple that is already present, and that is what limits each row and
    // field to one report.
    if (!done.fields.emplace(table.toLower(), identity, field.toLower()).second) return;
    const CollectedReports::Entry entry{field + QStringLiteral(" of ") + rowName(row, table), consequence,
                                        advice};
    if (CollectedReports* collecting = collection()) {
        collecting->m_entries.push_back(entry);
        return;
    }
    MsgBox(sentence(entry), vbExclamation, QStringLiteral("Stored value"));
}

// Each new collection becomes the innermost and keeps the one before it so that it can restore it.
CollectedReports::CollectedReports(QString title) : m_title(std::move(title)), m_outer(collection()) {
    collection() = this;
}

CollectedReports::~CollectedReports() {
    // The outer collection is restored before show runs, so the entries go to m_outer or to a
    // message box rather than back into this object.
    collection() = m_outer;
    try {
        show();
    } catch (...) {
        // Nothing may leave a destructor; what could not be shown is lost.
    }
}

void CollectedReports::show() {
    if (m_entries.empty()) return;
    std::vector<Entry> entries;
    // Swapping empties m_entries first, so a later show, such as the destructor's after an
    // explicit call, finds nothing left to show.
    entries.swap(m_entries);
    // An inner collection only hands its entries to the outer one, which shows them all together.
    if (m_outer) {
        m_outer->m_entries.insert(m_outer->m_entries.end(), entries.begin(), entries.end());
        return;
    }
    if (entries.size() == 1) {
        MsgBox(sentence(entries.front()), vbExclamation, m_title);
        return;
    }
    QStringList lines;
    QStringList advice;
    for (const Entry& entry : entries) {
        if (lines.size() < kLongestList) lines << entry.what + QStringLiteral(": ") + entry.consequence;
        if (!entry.advice.isEmpty() && !advice.contains(entry.advice)) advice << entry.advice;
    }
    // Worked: 23 entries show 20 lines followed by "and 3 more", and each distinct advice text is
    // added once at the end.
    if (entries.size() > size_t(kLongestList))
        lines << QStringLiteral("and %1 more").arg(entries.size() - size_t(kLongestList));
    QString text =
        QStringLiteral("These stored values cannot be used:\r\n\r\n") + lines.join(QStringLiteral("\r\n"));
    for (const QString& more : advice)
        text += QStringLiteral("\r\n\r\n") + more;
    MsgBox(text, vbExclamation, m_title);
}

} // namespace stored
