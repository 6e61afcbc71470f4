#pragma once

#include "report/model/rpPrintContext.h"
#include "report/model/rpTypes.h"
#include "rpValue.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// Expressions in the texts of text objects.
//
// A text typed by the operator may hold expressions between the object's delimiters
// ("[" and "]" by default). Preparation replaces each by its value. The evaluator is our
// own and small: literals, the system variables, arithmetic, string concatenation,
// comparisons, logic, parentheses and a few common functions. It reaches nothing outside
// the expression: no file, no process, no object of the program. Input is untrusted, so
// every path is bounded: an expression longer than kMaxExpressionLength or nested deeper
// than kMaxExpressionDepth is refused with an error, never followed into a stack overflow.

inline constexpr int kMaxExpressionLength = 4096;
inline constexpr int kMaxExpressionDepth = 64;

// What an expression may read besides its own literals: the system variables of the
// running preparation, and what the report was handed by name.
struct TrpSystemVariables {
    QDateTime start; // Date and Time: when preparation started
    int page = 1; // Page: the logical page number
    int pageAbsolute = 1; // Page#
    int totalPages = 0; // TotalPages: known only after a first pass, 0 in one pass
    int totalPagesAbsolute = 0; // TotalPages#
    int line = 1; // Line: no data band here, so the first line
    int lineAbsolute = 1; // Line#
    QString copyName; // CopyName#
    bool ignoreDivByZero = false; // EngineOptions.IgnoreDevByZero: x / 0 gives 0
    // Any other name ("Школа", "Выпускники.ФИО": a value handed in, a data source's field):
    // its value, or none for an undeclared identifier.
    std::function<std::optional<TrpValue>(const QString& name)> lookup;
    // The value of an aggregate ("SUM(Платежи.Сумма)", "COUNT()") where one is being counted
    // (a group footer, a summary): the function's name as written and the text of its
    // argument; none when that aggregate is not counted there.
    std::function<std::optional<TrpValue>(const QString& function, const QString& argument)>
        aggregate;
};

// The aggregates an expression may hold: SUM(expression) adds up the expression over the
// rows counted, COUNT() counts them. Names compare without regard to letter case.
bool rpIsAggregate(const QString& name);

// An aggregate as it stands in a text: its function (as written) and its argument's text.
struct TrpAggregateCall {
    QString function;
    QString argument;

    bool operator==(const TrpAggregateCall&) const = default;
};

// What the expressions of a text read: the names they use outside aggregates, and the
// aggregates they hold, each once, in order of appearance. An expression that cannot be
// read is skipped from where it fails; evaluating it reports the fault.
struct TrpExpressionNames {
    QStringList names;
    QList<TrpAggregateCall> aggregates;
};
TrpExpressionNames rpExpressionNames(const QString& text, const QString& delimiters);

// Evaluates one expression (without delimiters and without a format suffix).
// Throws EExpressionError.
TrpValue rpEvaluate(const QString& expression, const TrpSystemVariables& variables);

// The value of the text between two delimiters as it goes into the text: an optional
// format suffix (" #n%2.2f", " #dd.mm.yyyy", " #bNo,Yes") is split off; "TotalPages#" and
// "CopyName#" stay as the macros "[TOTALPAGES#]" and "[COPYNAME#]" for drawing; everything
// else is evaluated and formatted with the suffix's format or else the display format.
// Throws EExpressionError.
QString rpCalcAndFormat(const QString& expression, const TrpSystemVariables& variables,
    TrpFormatKind displayKind = fkText, const QString& displayFormat = {});

// Replaces every expression between the delimiters ("open,close") of a text by its value:
// nesting is counted, delimiters inside quoted text are ignored,
// an inserted value is never scanned again, and an opening delimiter without its closing
// one takes the rest of the text but its last character as the expression and replaces all
// of the rest. A text without the opening delimiter comes back unchanged.
// Throws EExpressionError.
QString rpExpandExpressions(const QString& text, const QString& delimiters,
    const TrpSystemVariables& variables, TrpFormatKind displayKind = fkText,
    const QString& displayFormat = {});

// A text read once for its expressions, to be expanded again and again (a band's text for
// every row): the runs between the expressions are kept as they are, and each expression as
// what its evaluation needs (a field of a data source is looked up without being read anew).
// Expand gives what rpExpandExpressions gives for the same text and delimiters.
class TrpTextPlan {
public:
    TrpTextPlan(const QString& text, const QString& delimiters);

    const QString& Delimiters() const { return fDelimiters; }
    // Throws EExpressionError.
    QString Expand(const TrpSystemVariables& variables, TrpFormatKind displayKind,
        const QString& displayFormat) const;

private:
    friend QString rpCalcAndFormat(const QString& expression, const TrpSystemVariables& variables,
        TrpFormatKind displayKind, const QString& displayFormat);

    // One expression as it stands between the delimiters, format suffix included.
    struct Expression {
        enum class Action { TooLong, Literal, Field, Evaluate };
        Action action = Action::Literal;
        QString text; // the expression without its suffix, or the literal that replaces it
        bool ownFormat = false;
        TrpFormatKind kind = fkText;
        QString format;

        explicit Expression(const QString& expression);
        QString Value(const TrpSystemVariables& variables, TrpFormatKind displayKind,
            const QString& displayFormat) const;
    };

    struct Part {
        QString before; // the text in front of the expression, as it is
        std::optional<Expression> expression;
    };

    QString fDelimiters;
    QList<Part> fParts;
};
