/*
 * Computes report expressions and fills expressions embedded in report texts. Evaluator reads one
 * expression with a one-token lookahead, fetching tokens on demand through next(). A recursive
 * descent over expression, simple, term and factor yields a TrpValue, with names resolved from
 * TrpSystemVariables, its lookup and aggregate callbacks, and the kBuiltins table. scan reuses the
 * same tokenizer to list names and aggregate calls without computing anything. TrpTextPlan splits
 * a text at its delimiters once into literal pieces and Expression parts; each Expression
 * classifies itself up front, and Expand later formats each value by its own " #n/#d/#b" suffix or
 * the caller's display format. Every error goes out as EExpressionError through fail.
 */
#include "rpExpression.h"

#include "rpFormat.h"

#include "platform/core/NumberFormat.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Being [[noreturn]], it lets callers end a branch here without returning a value, as in
// callBuiltin and variable.
[[noreturn]] void fail(const QString& message) { throw EExpressionError(message); }

// Order of two values: numbers and dates by value, strings by code unit, booleans with
// False first.
int compare(const TrpValue& a, const TrpValue& b)
{
    // Mixing a string with a number, or a boolean with anything but a boolean, reaches
    // rpIncompatible below. For strings only the sign of the result matters to callers, since
    // QString::compare need not return exactly -1 or 1.
    if (a.kind() == TrpValue::String && b.kind() == TrpValue::String)
        return a.asString().compare(b.asString());
    if (a.kind() == TrpValue::Boolean && b.kind() == TrpValue::Boolean)
        return int(a.asBoolean()) - int(b.asBoolean());
    const bool aNumber = a.isNumeric() || rpIsDateKind(a.kind());
    const bool bNumber = b.isNumeric() || rpIsDateKind(b.kind());
    if (!aNumber || !bNumber)
        rpIncompatible(a, b);
    // Two integers are compared exactly, because as doubles 9007199254740993 and 9007199254740992
    // become equal.
    if (a.kind() == TrpValue::Integer && b.kind() == TrpValue::Integer)
        return a.asInteger() < b.asInteger() ? -1 : a.asInteger() > b.asInteger() ? 1 : 0;
    const double x = a.asFloat();
    const double y = b.asFloat();
    return x < y ? -1 : x > y ? 1 : 0;
}

// The argument guards reject a wrong kind through rpIncompatible before any built-in touches the
// value.
const QString& stringArgument(const TrpValue& value)
{
    if (value.kind() != TrpValue::String)
        rpIncompatible(value);
    return value.asString();
}

// Only the Integer kind passes, so 3.0 is rejected even though it is whole.
qint64 integerArgument(const TrpValue& value)
{
    if (value.kind() != TrpValue::Integer)
        rpIncompatible(value);
    return value.asInteger();
}

// Dates pass as their day numbers, so YearOf and FormatDateTime accept Date, Time and DateTime
// values as well as plain numbers.
double numberArgument(const TrpValue& value)
{
    if (!value.isNumeric() && !rpIsDateKind(value.kind()))
        rpIncompatible(value);
    return value.asFloat();
}

// A text read as a number: a text that is no number fails with the conversion's message.
template <typename Convert> TrpValue converted(Convert convert)
{
    // The conversion's own error becomes an EExpressionError that carries the same message, so
    // callers catch just one kind of error.
    try {
        return convert();
    } catch (const platform::EConvertError& e) {
        fail(e.message());
    }
}

// The number is first retyped as a Date or Time so that the value's own text form is the one
// produced.
TrpValue dateText(const QList<TrpValue>& a, TrpValue::Kind kind)
{
    return TrpValue::string(TrpValue::dateTime(numberArgument(a[0]), kind).toText());
}

// Serves YearOf, MonthOf and DayOf, which all read only the calendar date of the day number.
QDate dateOf(const QList<TrpValue>& a) { return rpDaysToDateTime(numberArgument(a[0])).date(); }

// A function an expression may call: its name (any case), how many arguments it takes and
// what it does with them once their number is right.
struct Builtin {
    // Matched against a call's name ignoring case, so "uppercase(x)" finds UpperCase.
    const char* name;
    // callBuiltin checks this count before call runs, which is why the lambdas index a[0] to
    // a[arity-1] with no bounds checks.
    int arity;
    TrpValue (*call)(const QList<TrpValue>& a);
};

// Searched from the top, and the first entry whose name matches is used.
const Builtin kBuiltins[] = {
    {"IIF", 3,
        [](const QList<TrpValue>& a) {
            // Both branches have already been evaluated by the time IIF runs. An error in the
            // branch that is not chosen, such as a division by zero, still fails the whole
            // expression.
            if (a[0].kind() != TrpValue::Boolean)
                rpIncompatible(a[0]);
            return a[0].asBoolean() ? a[1] : a[2];
        }},
    {"UpperCase", 1,
        [](const QList<TrpValue>& a) { return TrpValue::string(stringArgument(a[0]).toUpper()); }},
    {"LowerCase", 1,
        [](const QList<TrpValue>& a) { return TrpValue::string(stringArgument(a[0]).toLower()); }},
    {"Trim", 1,
        [](const QList<TrpValue>& a) { return TrpValue::string(stringArgument(a[0]).trimmed()); }},
    {"Length", 1,
        [](const QList<TrpValue>& a) { return TrpValue::integer(stringArgument(a[0]).size()); }},
    {"Copy", 3,
        [](const QList<TrpValue>& a) {
            // Copy takes a 1-based index, and an index below 1 counts as 1. For example,
            // Copy('abcdef', 3, 10) clamps the count to 6-3+1 = 4 and gives "cdef".
            const QString& s = stringArgument(a[0]);
            qint64 index = integerArgument(a[1]);
            qint64 count = integerArgument(a[2]);
            if (index < 1)
                index = 1;
            if (index > s.size() || count <= 0)
                return TrpValue::string(QString());
            count = std::min<qint64>(count, s.size() - index + 1);
            return TrpValue::string(s.mid(index - 1, count));
        }},
    {"Pos", 2,
        [](const QList<TrpValue>& a) {
            // The needle comes first and the text second. indexOf's -1 for a miss becomes 0, and a
            // hit at the first character gives 1.
            return TrpValue::integer(stringArgument(a[1]).indexOf(stringArgument(a[0])) + 1);
        }},
    {"IntToStr", 1,
        [](const QList<TrpValue>& a) {
            return TrpValue::string(QString::number(integerArgument(a[0])));
        }},
    {"FloatToStr", 1,
        [](const QList<TrpValue>& a) {
            return TrpValue::string(platform::FloatToStr(rpCheckedFloat(numberArgument(a[0]))));
        }},
    {"StrToInt", 1,
        [](const QList<TrpValue>& a) {
            return converted(
                [&a] { return TrpValue::integer(platform::StrToInt(stringArgument(a[0]))); });
        }},
    {"StrToFloat", 1,
        [](const QList<TrpValue>& a) {
            return converted(
                [&a] { return TrpValue::number(platform::StrToFloat(stringArgument(a[0]))); });
        }},
    {"Round", 1,
        [](const QList<TrpValue>& a) {
            return TrpValue::integer(rpRoundToInt64(numberArgument(a[0])));
        }},
    {"Trunc", 1,
        [](const QList<TrpValue>& a) {
            return TrpValue::integer(rpTruncToInt64(numberArgument(a[0])));
        }},
    {"Int", 1,
        [](const QList<TrpValue>& a) {
            // The result stays a Float and truncates toward zero: Int(-2.7) is -2.0, and
            // Frac(-2.7) is about -0.7.
            return TrpValue::number(std::trunc(rpCheckedFloat(numberArgument(a[0]))));
        }},
    {"Frac", 1,
        [](const QList<TrpValue>& a) {
            const double x = rpCheckedFloat(numberArgument(a[0]));
            return TrpValue::number(x - std::trunc(x));
        }},
    {"Abs", 1,
        [](const QList<TrpValue>& a) {
            // The smallest qint64 has no positive counterpart, so llabs on it would overflow. It
            // is reported as an error instead.
            if (a[0].kind() == TrpValue::Integer) {
                if (a[0].asInteger() == std::numeric_limits<qint64>::min())
                    fail(QStringLiteral("Integer overflow"));
                return TrpValue::integer(std::llabs(a[0].asInteger()));
            }
            return TrpValue::number(std::fabs(numberArgument(a[0])));
        }},
    {"Min", 2, [](const QList<TrpValue>& a) { return compare(a[0], a[1]) <= 0 ? a[0] : a[1]; }},
    {"Max", 2, [](const QList<TrpValue>& a) { return compare(a[0], a[1]) >= 0 ? a[0] : a[1]; }},
    {"FormatFloat", 2,
        [](const QList<TrpValue>& a) {
            // The format string is the first argument and the number the second.
            return TrpValue::string(rpFormatFloat(stringArgument(a[0]), numberArgument(a[1])));
        }},
    {"FormatDateTime", 2,
        [](const QList<TrpValue>& a) {
            return TrpValue::string(rpFormatDateTime(stringArgument(a[0]), numberArgument(a[1])));
        }},
    {"DateToStr", 1, [](const QList<TrpValue>& a) { return dateText(a, TrpValue::Date); }},
    {"TimeToStr", 1, [](const QList<TrpValue>& a) { return dateText(a, TrpValue::Time); }},
    {"YearOf", 1, [](const QList<TrpValue>& a) { return TrpValue::integer(dateOf(a).year()); }},
    {"MonthOf", 1, [](const QList<TrpValue>& a) { return TrpValue::integer(dateOf(a).month()); }},
    {"DayOf", 1, [](const QList<TrpValue>& a) { return TrpValue::integer(dateOf(a).day()); }},
};

// A name with no entry in kBuiltins is reported with the same message as an unknown variable.
TrpValue callBuiltin(const QString& name, const QList<TrpValue>& arguments)
{
    for (const Builtin& function : kBuiltins) {
        if (name.compare(QLatin1String(function.name), Qt::CaseInsensitive) != 0)
            continue;
        if (arguments.size() != function.arity)
            fail(QStringLiteral("%1 expects %2 argument(s), not %3")
                     .arg(name)
                     .arg(function.arity)
                     .arg(arguments.size()));
        return function.call(arguments);
    }
    fail(QStringLiteral("Undeclared identifier: '%1'").arg(name));
}

// The grammar has three levels: relation over simple, simple over term, term over factor, with or
// and xor at the level of + and and at the level of *. Text and variables are held by reference
// and must outlive the Evaluator. fToken, fTokenText and fTokenValue always describe the token
// that has been read but not yet consumed.
class Evaluator {
public:
    Evaluator(const QString& text, const TrpSystemVariables& variables)
        : fText(text), fVariables(variables)
    {
    }

    TrpValue run()
    {
        // This primes the lookahead. After the expression, any leftover token fails, so "1 2"
        // reports Unexpected "2".
        next();
        TrpValue value = expression();
        if (fToken != Tok::End)
            fail(QStringLiteral("Unexpected \"%1\"").arg(fTokenText));
        return value;
    }

    // Collects the names and aggregates of the expression without evaluating anything.
    void scan(TrpExpressionNames& found)
    {
        // Nothing is evaluated here. Every token is only read, so literals and operators are
        // skipped over.
        next();
        while (fToken != Tok::End) {
            if (fToken != Tok::Ident) {
                next();
                continue;
            }
            const QString name = fTokenText;
            next();
            // An aggregate's argument is taken as raw text, so names inside SUM(...) are not added
            // to names. A non-aggregate name followed by "(" is a function and is not recorded.
            // Keywords such as and, not or true are Ident tokens too, and they are recorded as
            // names. Duplicates are kept out of both lists.
            if (fToken == Tok::LParen && rpIsAggregate(name)) {
                const TrpAggregateCall call {name, aggregateArgument()};
                if (!found.aggregates.contains(call))
                    found.aggregates.append(call);
            } else if (fToken != Tok::LParen && !found.names.contains(name)) {
                found.names.append(name);
            }
        }
    }

private:
    // Value tokens carry their literal in fTokenValue. Ident covers keywords as well as names.
    enum class Tok { End, Value, Ident, Op, LParen, RParen, Comma };

    // A scope guard on fDepth. expression and factor each take one level, so "(1)" uses four. This
    // bounds deep parentheses and chains like "- - - 1" or "not not x" before they exhaust the
    // stack.
    class Depth {
    public:
        explicit Depth(int& depth) : fDepth(depth)
        {
            if (++fDepth > kMaxExpressionDepth)
                fail(QStringLiteral("Expression is nested too deeply"));
        }
        ~Depth() { --fDepth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;

    private:
        int& fDepth;
    };

    // Only these four ASCII characters separate tokens. Any other space character fails as an
    // invalid character in next.
    static bool isSpace(QChar c)
    {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n');
    }
    // Any Unicode letter may start a name, not just ASCII ones.
    static bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
    static bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    // Keywords match in any case, so AND, And and and are the same operator.
    bool keyword(const char* word) const
    {
        return fToken == Tok::Ident
            && fTokenText.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool op(const char* symbol) const
    {
        return fToken == Tok::Op && fTokenText == QLatin1String(symbol);
    }

    // Reads one token starting at fPos. fTokenText keeps the raw source slice, quotes included,
    // for error messages and operator tests.
    void next()
    {
        const qsizetype n = fText.size();
        while (fPos < n && isSpace(fText[fPos]))
            ++fPos;
        // Clearing the value here keeps the literal of an earlier token from leaking into a
        // non-literal one.
        fTokenValue = TrpValue();
        if (fPos >= n) {
            fToken = Tok::End;
            fTokenText = QStringLiteral("end of expression");
            return;
        }
        const qsizetype start = fPos;
        const QChar c = fText[fPos];
        // A number may start with a digit, or with a dot that is followed by a digit, as in ".5".
        if (isAsciiDigit(c)
            || (c == QLatin1Char('.') && fPos + 1 < n && isAsciiDigit(fText[fPos + 1]))) {
            number();
        } else if (c == QLatin1Char('$')) {
            ++fPos;
            while (fPos < n && fText[fPos].isLetterOrNumber() && fText[fPos].unicode() < 128)
                ++fPos;
            bool ok = false;
            const qulonglong value = fText.mid(start + 1, fPos - start - 1).toULongLong(&ok, 16);
            if (!ok || value > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
                fail(QStringLiteral("Invalid number \"%1\"").arg(fText.mid(start, fPos - start)));
            fToken = Tok::Value;
            fTokenValue = TrpValue::integer(static_cast<qint64>(value));
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            string(c);
        } else if (isIdentStart(c)) {
            // Names take letters, digits and underscores. Dotted segments follow, and a single
            // trailing "#" makes names such as Page# and TotalPages# one token.
            const auto identChar = [&](qsizetype at) {
                return fText[at].isLetterOrNumber() || fText[at] == QLatin1Char('_');
            };
            while (fPos < n && identChar(fPos))
                ++fPos;
            // A data source's field: "Source.field".
            while (
                fPos + 1 < n && fText[fPos] == QLatin1Char('.') && isIdentStart(fText[fPos + 1])) {
                ++fPos;
                while (fPos < n && identChar(fPos))
                    ++fPos;
            }
            if (fPos < n && fText[fPos] == QLatin1Char('#'))
                ++fPos;
            fToken = Tok::Ident;
        } else if (c == QLatin1Char('(')) {
            ++fPos;
            fToken = Tok::LParen;
        } else if (c == QLatin1Char(')')) {
            ++fPos;
            fToken = Tok::RParen;
        } else if (c == QLatin1Char(',')) {
            ++fPos;
            fToken = Tok::Comma;
        } else if (QStringLiteral("+-*/=<>").contains(c)) {
            ++fPos;
            // Two-character operators: <>, <= and >=.
            const bool comparison = c == QLatin1Char('<') || c == QLatin1Char('>');
            // "<" may take either ">" or "=". ">" may take only "=". So "=<" and "><" stay two
            // tokens.
            if (fPos < n
                && ((c == QLatin1Char('<') && fText[fPos] == QLatin1Char('>'))
                    || (comparison && fText[fPos] == QLatin1Char('='))))
                ++fPos;
            fToken = Tok::Op;
        } else {
            fail(QStringLiteral("Invalid character \"%1\"").arg(c));
        }
        // Set once for every token kind here, while string and number fill only the value.
        fTokenText = fText.mid(start, fPos - start);
    }

    // A fraction needs a digit after the dot, and an exponent needs digits after its optional
    // sign. In "1e" the e is left for the next token, which reads it as a name.
    void number()
    {
        const qsizetype n = fText.size();
        const qsizetype start = fPos;
        bool isFloat = false;
        while (fPos < n && isAsciiDigit(fText[fPos]))
            ++fPos;
        if (fPos < n && fText[fPos] == QLatin1Char('.') && fPos + 1 < n
            && isAsciiDigit(fText[fPos + 1])) {
            isFloat = true;
            ++fPos;
            while (fPos < n && isAsciiDigit(fText[fPos]))
                ++fPos;
        }
        if (fPos < n && (fText[fPos] == QLatin1Char('e') || fText[fPos] == QLatin1Char('E'))) {
            qsizetype p = fPos + 1;
            if (p < n && (fText[p] == QLatin1Char('+') || fText[p] == QLatin1Char('-')))
                ++p;
            if (p < n && isAsciiDigit(fText[p])) {
                isFloat = true;
                fPos = p;
                while (fPos < n && isAsciiDigit(fText[fPos]))
                    ++fPos;
            }
        }
        const QString text = fText.mid(start, fPos - start);
        fToken = Tok::Value;
        bool ok = false;
        // An integer literal too large for qint64, such as 9223372036854775808, falls through and
        // becomes a Float.
        if (!isFloat) {
            const qlonglong value = text.toLongLong(&ok);
            if (ok) {
                fTokenValue = TrpValue::integer(value);
                return;
            }
        }
        // The C locale fixes the decimal separator as "." whatever the system locale is. isfinite
        // rejects literals such as 1e400.
        const double value = QLocale::c().toDouble(text, &ok);
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("Invalid number \"%1\"").arg(text));
        fTokenValue = TrpValue::number(value);
    }

    // Either quote may delimit a string, and the other quote can appear freely inside it. The
    // delimiting quote is written twice to include it: 'it''s' gives it's.
    void string(QChar quote)
    {
        const qsizetype n = fText.size();
        QString value;
        ++fPos;
        while (true) {
            if (fPos >= n)
                fail(QStringLiteral("Unterminated string"));
            const QChar c = fText[fPos++];
            if (c == quote) {
                if (fPos < n && fText[fPos] == quote) { // a doubled quote stands for itself
                    value += c;
                    ++fPos;
                    continue;
                }
                break;
            }
            value += c;
        }
        fToken = Tok::Value;
        fTokenValue = TrpValue::string(value);
    }

    // At most one relation is read, and it yields a Boolean. Relations do not chain: in "a = b =
    // c" the second "=" is left over and run fails.
    TrpValue expression()
    {
        const Depth depth(fDepth);
        TrpValue left = simple();
        if (fToken == Tok::Op
            && (op("=") || op("<>") || op("<") || op(">") || op("<=") || op(">="))) {
            const QString relation = fTokenText;
            next();
            const TrpValue right = simple();
            const int c = compare(left, right);
            bool result = false;
            if (relation == QLatin1String("="))
                result = c == 0;
            else if (relation == QLatin1String("<>"))
                result = c != 0;
            else if (relation == QLatin1String("<"))
                result = c < 0;
            else if (relation == QLatin1String(">"))
                result = c > 0;
            else if (relation == QLatin1String("<="))
                result = c <= 0;
            else
                result = c >= 0;
            left = TrpValue::boolean(result);
        }
        return left;
    }

    // Operators here are left-associative. Because or binds like +, "a = 1 or b = 2" reads as a =
    // (1 or b) followed by a stray "= 2". Comparisons joined by or need parentheses.
    TrpValue simple()
    {
        TrpValue left = term();
        while (true) {
            if (op("+") || op("-")) {
                const bool plus = op("+");
                next();
                left = plus ? add(left, term()) : subtract(left, term());
            } else if (keyword("or") || keyword("xor")) {
                const bool isOr = keyword("or");
                next();
                left = logic(left, term(), isOr ? '|' : '^');
            } else {
                return left;
            }
        }
    }

    // div and mod take integers only, and and binds as tightly as *.
    TrpValue term()
    {
        TrpValue left = factor();
        while (true) {
            if (op("*")) {
                next();
                left = arithmetic(left, factor(), '*');
            } else if (op("/")) {
                next();
                left = divide(left, factor());
            } else if (keyword("div") || keyword("mod")) {
                const bool isDiv = keyword("div");
                next();
                left = integerDivide(left, factor(), isDiv);
            } else if (keyword("and")) {
                next();
                left = logic(left, factor(), '&');
            } else {
                return left;
            }
        }
    }

    // One level of the Depth budget is taken per factor, which bounds the recursion of unary
    // operators as well as of parentheses.
    TrpValue factor()
    {
        const Depth depth(fDepth);
        switch (fToken) {
        case Tok::Value: {
            TrpValue value = std::move(fTokenValue);
            next();
            return value;
        }
        case Tok::LParen: {
            next();
            TrpValue value = expression();
            if (fToken != Tok::RParen)
                fail(QStringLiteral("\")\" expected but \"%1\" found").arg(fTokenText));
            next();
            return value;
        }
        case Tok::Op:
            // Minus recurses, so "--1" is 1. Unary plus only checks that the operand is numeric or
            // a date and returns it unchanged.
            if (op("-")) {
                next();
                return negate(factor());
            }
            if (op("+")) {
                next();
                TrpValue value = factor();
                if (!value.isNumeric() && !rpIsDateKind(value.kind()))
                    rpIncompatible(value);
                return value;
            }
            break;
        case Tok::Ident:
            // not is logical on a Boolean and a bitwise complement on an Integer, so not 0 is -1.
            if (keyword("not")) {
                next();
                const TrpValue value = factor();
                if (value.kind() == TrpValue::Boolean)
                    return TrpValue::boolean(!value.asBoolean());
                if (value.kind() == TrpValue::Integer)
                    return TrpValue::integer(~value.asInteger());
                rpIncompatible(value);
            }
            return identifier();
        case Tok::End:
            fail(QStringLiteral("Expression expected"));
        case Tok::RParen:
        case Tok::Comma:
            break;
        }
        fail(QStringLiteral("Unexpected \"%1\"").arg(fTokenText));
    }

    // The text between the parentheses of an aggregate, which is counted row by row elsewhere
    // and not evaluated here; the reader goes on after the closing parenthesis.
    QString aggregateArgument()
    {
        const qsizetype start = fPos;
        const qsizetype n = fText.size();
        int depth = 1;
        QChar quote;
        for (qsizetype i = start; i < n; ++i) {
            const QChar c = fText[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')') && --depth == 0) {
                fPos = i + 1;
                next();
                return fText.mid(start, i - start).trimmed();
            }
        }
        fail(QStringLiteral("\")\" expected but \"end of expression\" found"));
    }

    // The name is saved before next() replaces fTokenText. The token after it then chooses between
    // an aggregate, a function call and a variable.
    TrpValue identifier()
    {
        const QString name = fTokenText;
        next();
        if (fToken == Tok::LParen && rpIsAggregate(name)) {
            const QString argument = aggregateArgument();
            // The callback may be unset, or it may return nothing for this name and argument. Both
            // cases fail with the same message.
            if (fVariables.aggregate)
                if (std::optional<TrpValue> value = fVariables.aggregate(name, argument))
                    return *std::move(value);
            fail(QStringLiteral("%1 is counted only in a group footer or a summary").arg(name));
        }
        // Arguments are evaluated left to right as full expressions, and an empty "f()" gives an
        // empty list for the arity check.
        if (fToken == Tok::LParen) {
            next();
            QList<TrpValue> arguments;
            if (fToken != Tok::RParen) {
                while (true) {
                    arguments.append(expression());
                    if (fToken == Tok::Comma) {
                        next();
                        continue;
                    }
                    break;
                }
            }
            if (fToken != Tok::RParen)
                fail(QStringLiteral("\")\" expected but \"%1\" found").arg(fTokenText));
            next();
            return callBuiltin(name, arguments);
        }
        return variable(name);
    }

    // System names are matched, ignoring case, before the lookup is asked, so a field named Page
    // can only be reached as "Source.Page". Date and Time take the start moment's date and time as
    // day numbers.
    TrpValue variable(const QString& name) const
    {
        const auto is = [&name](const char* word) {
            return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
        };
        const TrpSystemVariables& v = fVariables;
        if (is("true"))
            return TrpValue::boolean(true);
        if (is("false"))
            return TrpValue::boolean(false);
        if (is("Date"))
            return TrpValue::dateTime(rpDateToDays(v.start.date()), TrpValue::Date);
        if (is("Time"))
            return TrpValue::dateTime(rpTimeToDays(v.start.time()), TrpValue::Time);
        if (is("Page"))
            return TrpValue::integer(v.page);
        if (is("Page#"))
            return TrpValue::integer(v.pageAbsolute);
        if (is("TotalPages"))
            return TrpValue::integer(v.totalPages);
        if (is("TotalPages#"))
            return TrpValue::integer(v.totalPagesAbsolute);
        if (is("Line"))
            return TrpValue::integer(v.line);
        if (is("Line#"))
            return TrpValue::integer(v.lineAbsolute);
        if (is("CopyName#"))
            return TrpValue::string(v.copyName);
        if (v.lookup)
            if (std::optional<TrpValue> value = v.lookup(name))
                return *std::move(value);
        fail(QStringLiteral("Undeclared identifier: '%1'").arg(name));
    }

    // 'Page ' + 3 gives "Page 3" through toText. Only when neither side is a string does + fall to
    // arithmetic.
    static TrpValue add(const TrpValue& a, const TrpValue& b)
    {
        // Text joins anything, so "Page " + Page reads as it is meant.
        if (a.kind() == TrpValue::String || b.kind() == TrpValue::String) {
            if (a.kind() == TrpValue::String && b.kind() == TrpValue::String)
                return TrpValue::string(a.asString() + b.asString());
            return TrpValue::string(a.toText() + b.toText());
        }
        return arithmetic(a, b, '+');
    }

    static TrpValue subtract(const TrpValue& a, const TrpValue& b)
    {
        // The difference of two dates is a plain Float count of days, not a date.
        if (rpIsDateKind(a.kind()) && rpIsDateKind(b.kind()))
            return TrpValue::number(rpCheckedFloat(a.asFloat() - b.asFloat()));
        return arithmetic(a, b, '-');
    }

    // Integer pairs use checked arithmetic. On overflow they fall through to doubles, so
    // 9223372036854775807 + 1 becomes a Float of about 9.223372036854776e18 instead of wrapping.
    static TrpValue arithmetic(const TrpValue& a, const TrpValue& b, char operation)
    {
        const bool aDate = rpIsDateKind(a.kind());
        const bool bDate = rpIsDateKind(b.kind());
        if ((!a.isNumeric() && !aDate) || (!b.isNumeric() && !bDate))
            rpIncompatible(a, b);
        if (a.kind() == TrpValue::Integer && b.kind() == TrpValue::Integer) {
            qint64 result = 0;
            bool overflow = false;
            switch (operation) {
            case '+':
                overflow = __builtin_add_overflow(a.asInteger(), b.asInteger(), &result);
                break;
            case '-':
                overflow = __builtin_sub_overflow(a.asInteger(), b.asInteger(), &result);
                break;
            default:
                overflow = __builtin_mul_overflow(a.asInteger(), b.asInteger(), &result);
                break;
            }
            if (!overflow)
                return TrpValue::integer(result);
        }
        const double x = a.asFloat();
        const double y = b.asFloat();
        const double result = rpCheckedFloat(operation == '+' ? x + y
                : operation == '-'                            ? x - y
                                                              : x * y);
        // When a date is added to or subtracted from, the result keeps the date's kind. A Date
        // shifted by a fraction, as in Date + 0.5, becomes a DateTime. Multiplication always gives
        // a plain number.
        if ((aDate || bDate) && operation != '*') {
            // A date moved by a number of days stays a date.
            const TrpValue::Kind kind = aDate ? a.kind() : b.kind();
            if (kind == TrpValue::Date && result != std::floor(result))
                return TrpValue::dateTime(result, TrpValue::DateTime);
            return TrpValue::dateTime(result, kind);
        }
        return TrpValue::number(result);
    }

    // The result is always a Float: 7/2 is 3.5 and 4/2 is 2.0. Comparing the divisor as a double
    // catches both 0 and 0.0.
    TrpValue divide(const TrpValue& a, const TrpValue& b) const
    {
        if ((!a.isNumeric() && !rpIsDateKind(a.kind()))
            || (!b.isNumeric() && !rpIsDateKind(b.kind())))
            rpIncompatible(a, b);
        if (b.asFloat() == 0) {
            // With ignoreDivByZero set, the result is Integer 0 rather than an error.
            if (fVariables.ignoreDivByZero)
                return TrpValue::integer(0);
            fail(QStringLiteral("Division by zero"));
        }
        return TrpValue::number(rpCheckedFloat(a.asFloat() / b.asFloat()));
    }

    // Both operands must be integers. C++ truncation applies, so -7 div 2 is -3 and -7 mod 2 is
    // -1.
    TrpValue integerDivide(const TrpValue& a, const TrpValue& b, bool isDiv) const
    {
        if (a.kind() != TrpValue::Integer || b.kind() != TrpValue::Integer)
            rpIncompatible(a, b);
        if (b.asInteger() == 0) {
            if (fVariables.ignoreDivByZero)
                return TrpValue::integer(0);
            fail(QStringLiteral("Division by zero"));
        }
        // The smallest qint64 divided by -1 cannot be held in qint64. div therefore gives the
        // Float 9.223372036854776e18 and mod gives 0.
        if (a.asInteger() == std::numeric_limits<qint64>::min() && b.asInteger() == -1)
            return isDiv ? TrpValue::number(-static_cast<double>(a.asInteger()))
                         : TrpValue::integer(0);
        return TrpValue::integer(
            isDiv ? a.asInteger() / b.asInteger() : a.asInteger() % b.asInteger());
    }

    // Booleans combine logically and integers bitwise. Both operands are already evaluated, so
    // there is no short-circuit: "false and (1 div 0 = 0)" still fails unless ignoreDivByZero is
    // set.
    static TrpValue logic(const TrpValue& a, const TrpValue& b, char operation)
    {
        if (a.kind() == TrpValue::Boolean && b.kind() == TrpValue::Boolean) {
            const bool x = a.asBoolean();
            const bool y = b.asBoolean();
            return TrpValue::boolean(operation == '&' ? x && y
                    : operation == '|'                ? x || y
                                                      : x != y);
        }
        if (a.kind() == TrpValue::Integer && b.kind() == TrpValue::Integer) {
            const qint64 x = a.asInteger();
            const qint64 y = b.asInteger();
            return TrpValue::integer(operation == '&' ? x & y : operation == '|' ? x | y : x ^ y);
        }
        rpIncompatible(a, b);
    }

    // Negating the smallest qint64 yields a Float, as in integerDivide. A negated date keeps its
    // kind.
    static TrpValue negate(const TrpValue& value)
    {
        if (value.kind() == TrpValue::Integer) {
            if (value.asInteger() == std::numeric_limits<qint64>::min())
                return TrpValue::number(-static_cast<double>(value.asInteger()));
            return TrpValue::integer(-value.asInteger());
        }
        if (value.kind() == TrpValue::Float)
            return TrpValue::number(-value.asFloat());
        if (rpIsDateKind(value.kind()))
            return TrpValue::dateTime(-value.asFloat(), value.kind());
        rpIncompatible(value);
    }

    // fText and fVariables are references to the caller's objects, so the Evaluator must not
    // outlive them.
    const QString& fText;
    const TrpSystemVariables& fVariables;
    qsizetype fPos = 0;
    int fDepth = 0;
    Tok fToken = Tok::End;
    QString fTokenText;
    TrpValue fTokenValue;
};

// Uses the same four whitespace characters that the tokenizer skips.
bool isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r')
            && c != QLatin1Char('\n'))
            return false;
    }
    return true;
}

// Where the format suffix " #<letter>…" starts outside quoted text; -1 without one.
qsizetype formatSuffix(const QString& expression)
{
    QChar quote;
    for (qsizetype i = 0; i + 2 < expression.size(); ++i) {
        const QChar c = expression[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char(' ') && expression[i + 1] == QLatin1Char('#')
            && QStringLiteral("nNdDbB").contains(expression[i + 2]))
            return i;
    }
    return -1;
}

// Index of the closing delimiter that matches an opening one whose expression starts at
// `from`; -1 when there is none.
qsizetype matchingClose(const QString& text, qsizetype from, const TrpDelimiters& d)
{
    int depth = 1;
    QChar quote;
    qsizetype i = from;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            ++i;
            continue;
        }
        if (!d.close.isEmpty() && QStringView(text).mid(i).startsWith(d.close)) {
            if (--depth == 0)
                return i;
            i += d.close.size();
            continue;
        }
        if (QStringView(text).mid(i).startsWith(d.open)) {
            ++depth;
            i += d.open.size();
            continue;
        }
        ++i;
    }
    return -1;
}

// An expression that is one field of a data source ("Книга.Фамилия"), as most texts of a band
// report are: its value comes straight from the lookup, as the evaluator would give it (a name
// with a dot is no system variable), without reading the expression anew for every row. Any
// other expression, and a field the lookup does not know, goes to the evaluator.
bool isFieldName(const QString& expression)
{
    const auto start = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    const auto inside = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const qsizetype n = expression.size();
    if (n == 0 || !start(expression[0]))
        return false;
    // A name without a dot is never taken as a field here. Plain names and system variables still
    // go through the evaluator.
    bool dotted = false;
    qsizetype i = 1;
    while (i < n) {
        if (inside(expression[i])) {
            ++i;
        } else if (expression[i] == QLatin1Char('.') && i + 1 < n && start(expression[i + 1])) {
            dotted = true;
            i += 2;
        } else {
            return false;
        }
    }
    return dotted;
}

// If the lookup knows nothing of the field, the evaluator reads it as one Ident token and asks the
// same lookup again through variable.
TrpValue evaluate(const QString& expression, bool fieldName, const TrpSystemVariables& v)
{
    if (fieldName && v.lookup)
        if (std::optional<TrpValue> field = v.lookup(expression))
            return *std::move(field);
    return Evaluator(expression, v).run();
}

} // namespace

// Only SUM and COUNT count as aggregates, in any case, and their arguments are never evaluated by
// this file.
bool rpIsAggregate(const QString& name)
{
    return name.compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0;
}

TrpExpressionNames rpExpressionNames(const QString& text, const QString& delimiters)
{
    TrpExpressionNames found;
    const TrpDelimiters d = rpSplitDelimiters(delimiters);
    // indexOf with an empty string matches at every position, so an empty opening delimiter would
    // never advance the loop below.
    if (d.open.isEmpty())
        return found;
    qsizetype p = 0;
    while (true) {
        const qsizetype start = text.indexOf(d.open, p);
        if (start < 0)
            break;
        const qsizetype begin = start + d.open.size();
        const qsizetype end = matchingClose(text, begin, d);
        // An expression with no closing delimiter runs to the end of the text. A format suffix is
        // cut off first so that its text is not scanned as names.
        QString expression = text.mid(begin, end < 0 ? text.size() - begin : end - begin);
        if (const qsizetype suffix = formatSuffix(expression); suffix >= 0)
            expression.truncate(suffix);
        if (expression.size() <= kMaxExpressionLength) {
            try {
                // Empty system variables are enough here, because scan never resolves a name. A
                // fault stops the scan of this expression, but names found before it are kept.
                Evaluator(expression, TrpSystemVariables {}).scan(found);
            } catch (const EExpressionError&) {
                // what follows the fault is not read; evaluating the expression reports it
            }
        }
        if (end < 0)
            break;
        p = end + d.close.size();
    }
    return found;
}

// Checking the length first means that no text over the limit is tokenized.
TrpValue rpEvaluate(const QString& expression, const TrpSystemVariables& variables)
{
    if (expression.size() > kMaxExpressionLength)
        fail(QStringLiteral("Expression is too long"));
    return evaluate(expression, isFieldName(expression), variables);
}

// The text is classified once, so the work done for each row needs no suffix search or
// classification. For "Sum #n#,##0.00" the kind becomes fkNumeric, format becomes "#,##0.00" and
// text becomes "Sum".
TrpTextPlan::Expression::Expression(const QString& expression)
{
    if (expression.size() > kMaxExpressionLength) {
        action = Action::TooLong;
        return;
    }
    text = expression;
    if (const qsizetype suffix = formatSuffix(text); suffix >= 0) {
        const char16_t letter = text[suffix + 2].toLower().unicode();
        ownFormat = true;
        kind = letter == u'n' ? fkNumeric : letter == u'd' ? fkDateTime : fkBoolean;
        format = text.mid(suffix + 3);
        text.truncate(suffix);
    }
    // These two names and blank text do not set action, so it keeps its value from the
    // declaration. The two names are replaced by their bracketed forms.
    const QString name = text.trimmed();
    if (name.compare(QLatin1String("TOTALPAGES#"), Qt::CaseInsensitive) == 0)
        text = QStringLiteral("[TOTALPAGES#]");
    else if (name.compare(QLatin1String("COPYNAME#"), Qt::CaseInsensitive) == 0)
        text = QStringLiteral("[COPYNAME#]");
    else if (isBlank(text))
        text.clear();
    else
        action = isFieldName(text) ? Action::Field : Action::Evaluate;
}

// Too-long text fails only when its value is asked for, so building a plan never throws on length.
// A suffix format given in the expression overrides the caller's display kind and format.
QString TrpTextPlan::Expression::Value(const TrpSystemVariables& variables,
    TrpFormatKind displayKind, const QString& displayFormat) const
{
    switch (action) {
    case Action::TooLong:
        fail(QStringLiteral("Expression is too long"));
    case Action::Literal:
        return text;
    case Action::Field:
    case Action::Evaluate:
        break;
    }
    return rpFormatValue(evaluate(text, action == Action::Field, variables),
        ownFormat ? kind : displayKind, ownFormat ? format : displayFormat);
}

// Builds a single Expression and uses it once. Callers that format the same expression for many
// rows can keep the Expression and call Value on it instead.
QString rpCalcAndFormat(const QString& expression, const TrpSystemVariables& variables,
    TrpFormatKind displayKind, const QString& displayFormat)
{
    return TrpTextPlan::Expression(expression).Value(variables, displayKind, displayFormat);
}

// Each part holds the literal text before an expression and, optionally, that expression. A text
// without the opening delimiter becomes one literal part.
TrpTextPlan::TrpTextPlan(const QString& text, const QString& delimiters) : fDelimiters(delimiters)
{
    const TrpDelimiters d = rpSplitDelimiters(delimiters);
    if (d.open.isEmpty() || !text.contains(d.open)) {
        fParts.append({text, std::nullopt});
        return;
    }
    // The scan goes on in the original after each expression, so an inserted value is never
    // scanned again and the work stays linear in the length of the text.
    qsizetype p = 0;
    while (true) {
        const qsizetype start = text.indexOf(d.open, p);
        if (start < 0) {
            fParts.append({text.mid(p), std::nullopt});
            return;
        }
        const QString before = text.mid(p, start - p);
        const qsizetype begin = start + d.open.size();
        const qsizetype end = matchingClose(text, begin, d);
        if (end < 0) {
            // Without its closing delimiter the expression is the rest of the text but its
            // last character (the final line feed), and the value replaces all of the rest.
            const qsizetype length = std::max<qsizetype>(0, text.size() - 1 - begin);
            fParts.append({before, Expression(text.mid(begin, length))});
            return;
        }
        fParts.append({before, Expression(text.mid(begin, end - begin))});
        // Scanning resumes after the closing delimiter, so text that merely follows an expression
        // is never read as part of it.
        p = end + d.close.size();
    }
}

QString TrpTextPlan::Expand(const TrpSystemVariables& variables, TrpFormatKind displayKind,
    const QString& displayFormat) const
{
    // A plan with only literal text returns that text as stored, without building a new string.
    if (fParts.size() == 1 && !fParts.front().expression)
        return fParts.front().before;
    QString result;
    for (const Part& part : fParts) {
        result += part.before;
        if (part.expression)
            result += part.expression->Value(variables, displayKind, displayFormat);
    }
    return result;
}

// The text is split anew on each call. A caller that expands the same text for many rows can keep
// one TrpTextPlan and call Expand for each row.
QString rpExpandExpressions(const QString& text, const QString& delimiters,
    const TrpSystemVariables& variables, TrpFormatKind displayKind, const QString& displayFormat)
{
    return TrpTextPlan(text, delimiters).Expand(variables, displayKind, displayFormat);
}
