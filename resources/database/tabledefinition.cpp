/*
 * Splits SQL text into tokens and, for a CREATE TABLE statement, into the definitions between its
 * outer parentheses. tokens walks the text once, turning each comment into a single space and
 * unquoting quoted identifiers. partOf reads one definition's tokens to find the column it
 * declares and the names it uses. definitionParts cuts only at commas on the first depth of
 * parentheses, so the comma in DECIMAL(10, 2) or inside a CHECK stays within its part.
 */
#include "tabledefinition.h"

#include <initializer_list>

namespace {

struct Token {
    enum class Kind { Space, Word, Quoted, Literal, Symbol } kind;
    QString text; // as written; a comment is a space
    // Empty for spaces, literals, numbers and symbols; namesIn keeps only tokens where it is set.
    QString name; // a word or quoted identifier, unquoted
};

// The end of the quoted text that begins at `start`, whose closing character, doubled, stands
// for itself.
qsizetype quotedEnd(const QString& sql, qsizetype start, QChar close) {
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // Inside [ ] a doubled ] is no escape: the first ] closes the name.
            if (close != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // Unclosed text runs to the end of the SQL.
    return sql.size();
}

bool isWordChar(QChar c) {
    // Every non-ASCII character counts, so a name in any script reads as one word.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 127;
}

std::vector<Token> tokens(const QString& sql) {
    std::vector<Token> result;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QStringView rest = QStringView(sql).mid(i);
        qsizetype end = i + 1;
        Token token{Token::Kind::Symbol, {}, {}};
        if (c.isSpace()) {
            while (end < sql.size() && sql[end].isSpace())
                ++end;
            token.kind = Token::Kind::Space;
        } else if (rest.startsWith(QLatin1String("--"))) {
            // The newline itself is left to become a space token of its own.
            end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? sql.size() : end;
            token = {Token::Kind::Space, QStringLiteral(" "), {}};
        } else if (rest.startsWith(QLatin1String("/*"))) {
            end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment takes the rest of the text.
            end = end < 0 ? sql.size() : end + 2;
            token = {Token::Kind::Space, QStringLiteral(" "), {}};
        } else if (c == QLatin1Char('\'')) {
            end = quotedEnd(sql, i, c);
            token.kind = Token::Kind::Literal;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            end = quotedEnd(sql, i, close);
            QString name = sql.mid(i + 1, end - i - 2);
            // "a""b" gives the name a"b, while [a]]b] is not unescaped.
            if (close != QLatin1Char(']')) name.replace(QString(2, close), QString(close));
            token = {Token::Kind::Quoted, {}, name};
        } else if (isWordChar(c)) {
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
            // A number names nothing.
            token.kind = c.isDigit() ? Token::Kind::Literal : Token::Kind::Word;
            if (!c.isDigit()) token.name = sql.mid(i, end - i);
        }
        // A quoted token keeps its quotes in text, so the joined texts of a part repeat the SQL as
        // written.
        if (token.text.isEmpty()) token.text = sql.mid(i, end - i);
        result.push_back(token);
        i = end;
    }
    return result;
}

bool isOneOf(const QString& word, std::initializer_list<const char*> keywords) {
    for (const char* keyword : keywords)
        if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool isTableConstraint(const QString& word) {
    return isOneOf(word, {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"});
}

// The words after a column's name are its type until a constraint begins.
bool beginsConstraint(const QString& word) {
    return isTableConstraint(word) ||
           isOneOf(word, {"NOT", "NULL", "DEFAULT", "COLLATE", "REFERENCES", "GENERATED", "AS"});
}

// Its text, what it declares and the names in it; a word that a parenthesis follows is a function's.
DefinitionPart partOf(const std::vector<Token>& part) {
    DefinitionPart result;
    bool first = true, inType = false;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const Token& token = part[i];
        result.text += token.text;
        if (token.kind != Token::Kind::Word && token.kind != Token::Kind::Quoted) continue;
        if (first) {
            first = false;
            // A quoted first name is always a column, even one spelled "PRIMARY".
            if (token.kind == Token::Kind::Quoted || !isTableConstraint(token.name)) {
                result.column = token.name;
                inType = true;
                continue;
            }
        }
        // Words straight after the column name, such as VARCHAR or UNSIGNED BIG INT, are its type
        // and give no names.
        if (inType && token.kind == Token::Kind::Word && !beginsConstraint(token.name)) continue;
        inType = false;
        std::size_t next = i + 1;
        while (next < part.size() && part[next].kind == Token::Kind::Space)
            ++next;
        const bool function =
            token.kind == Token::Kind::Word && next < part.size() && part[next].text == QLatin1String("(");
        if (!function) result.names << token.name;
    }
    result.text = result.text.trimmed();
    return result;
}

} // namespace

std::vector<DefinitionPart> definitionParts(const QString& createTable) {
    std::vector<DefinitionPart> parts;
    std::vector<Token> part;
    int depth = 0;
    for (const Token& token : tokens(createTable)) {
        const bool open = token.text == QLatin1String("("), close = token.text == QLatin1String(")");
        // The parenthesis that closes the list ends the parsing; anything after it, such as
        // WITHOUT ROWID, is not read.
        if (close && --depth == 0) break;
        if (depth == 1 && token.text == QLatin1String(",")) {
            parts.push_back(partOf(part));
            part.clear();
        } else if (depth >= 1) {
            part.push_back(token);
        }
        // Depth rises only after the token is placed, so the list's own opening parenthesis
        // belongs to no part.
        if (open) ++depth;
    }
    // The last definition has no comma after it and is added here.
    if (!part.empty()) parts.push_back(partOf(part));
    return parts;
}

QStringList namesIn(const QString& sql) {
    QStringList names;
    for (const Token& token : tokens(sql))
        if (!token.name.isEmpty()) names << token.name;
    return names;
}
