/*
 * Registers the published properties of the view classes, and implements the memo's text handling
 * and print cycle. Each property goes into the list under a name, with a type and an accessor
 * lambda that returns a reference to its field. SetText and Text convert between a single string
 * and the FMemo line list. BeforePrint, GetData and AfterPrint must run in that order. BeforePrint
 * saves FMemo, GetData may overwrite it with a field value or expanded expressions, and AfterPrint
 * puts the saved lines back.
 */
#include "rpViews.h"

#include "rpPrintContext.h"
#include "rpPublish.h"

// Each entry names a class and its base, the same pairs as the inheritance declared in rpViews.h.
RP_CLASS_INFO(TrpView, TrpReportComponent)
RP_CLASS_INFO(TrpStretcheable, TrpView)
RP_CLASS_INFO(TrpCustomMemoView, TrpStretcheable)
RP_CLASS_INFO(TrpMemoView, TrpCustomMemoView)
RP_CLASS_INFO(TrpCustomLineView, TrpStretcheable)
RP_CLASS_INFO(TrpLineView, TrpCustomLineView)
RP_CLASS_INFO(TrpShapeView, TrpView)

void TrpView::publishOwn(TrpPropertyList& list)
{
    using T = TrpPropType;
    using C = TrpView;
    // Frame and fill are registered through shared helpers that take an accessor to the member.
    // The other fields are appended one by one with their type and, for Set and Enum fields, a
    // list of value names.
    rpPublishFrame<C>(
        list, [](C & c) -> auto& { return c.FFrame; });
    rpPublishFill<C>(
        list, [](C & c) -> auto& { return c.FFill; });
    // A Set field: the names match the vs constants whose rpBit values the header combines into
    // the default.
    list.append(rpField<C>("Visibility", T::Set, [](C & c) -> auto& { return c.FVisibility; },
        {"vsPreview", "vsExport", "vsPrint"}));
    list.append(rpField<C>("Align", T::Enum, [](C & c) -> auto& { return c.FAlign; },
        {"baNone", "baLeft", "baRight", "baCenter", "baWidth", "baBottom", "baClient"}));
    list.append(rpField<C>("ShiftMode", T::Enum, [](C & c) -> auto& { return c.FShiftMode; },
        {"smDontShift", "smAlways", "smWhenOverlapped"}));
    list.append(rpField<C>(
        "Printable", T::Bool, [](C & c) -> auto& { return c.FPrintable; }));
}

void TrpStretcheable::publishOwn(TrpPropertyList& list)
{
    using C = TrpStretcheable;
    list.append(
        rpField<C>("StretchMode", TrpPropType::Enum, [](C & c) -> auto& { return c.FStretchMode; },
            {"smDontStretch", "smActualHeight", "smMaxHeight"}));
}

void TrpCustomMemoView::publishOwn(TrpPropertyList& list)
{
    using T = TrpPropType;
    using C = TrpCustomMemoView;
    // Each helper's inner accessor captures the member pointer by value, so it stays usable after
    // publishOwn returns. The list itself is captured by reference only while the helpers run
    // here.
    const auto flag = [&list](const char* name, bool C::*field) {
        list.append(rpField<C>(
            name, T::Bool, [field](C & c) -> auto& { return c.*field; }));
    };
    const auto length = [&list](const char* name, double C::*field) {
        list.append(rpField<C>(
            name, T::Float, [field](C & c) -> auto& { return c.*field; }));
    };
    const auto text = [&list](const char* name, QString C::*field) {
        list.append(rpField<C>(
            name, T::String, [field](C & c) -> auto& { return c.*field; }));
    };
    // The memo is published as the line list FMemo itself, not as the joined Text string.
    list.append(rpField<C>(
        "Memo", T::Lines, [](C & c) -> auto& { return c.FMemo; }));
    list.append(rpField<C>("HAlign", T::Enum, [](C & c) -> auto& { return c.FHAlign; },
        {"haLeft", "haRight", "haCenter", "haBlock"}));
    list.append(rpField<C>("VAlign", T::Enum, [](C & c) -> auto& { return c.FVAlign; },
        {"vaTop", "vaBottom", "vaCenter"}));
    flag("WordWrap", &C::FWordWrap);
    flag("WordBreak", &C::FWordBreak);
    length("GapX", &C::FGapX);
    length("GapY", &C::FGapY);
    length("LineSpacing", &C::FLineSpacing);
    length("CharSpacing", &C::FCharSpacing);
    length("ParagraphGap", &C::FParagraphGap);
    flag("Clipped", &C::FClipped);
    flag("Wysiwyg", &C::FWysiwyg);
    flag("AllowExpressions", &C::FAllowExpressions);
    text("ExpressionDelimiters", &C::FExpressionDelimiters);
    flag("AutoWidth", &C::FAutoWidth);
    list.append(rpField<C>(
        "Rotation", T::Int, [](C & c) -> auto& { return c.FRotation; }));
    flag("RTLReading", &C::FRTLReading);
    flag("Underlines", &C::FUnderlines);
    flag("AllowHTMLTags", &C::FAllowHTMLTags);
    flag("UseDefaultCharset", &C::FUseDefaultCharset);
    flag("HideZeros", &C::FHideZeros);
    flag("SuppressRepeated", &C::FSuppressRepeated);
    flag("FirstParaBreak", &C::FFirstParaBreak);
    flag("LastParaBreak", &C::FLastParaBreak);
    text("DataSet", &C::FDataSet);
    text("DataField", &C::FDataField);
    // Dotted names publish the nested display-format and highlight settings as flat entries.
    list.append(rpField<C>("DisplayFormat.Kind", T::Enum,
        [](C & c) -> auto& { return c.FDisplayFormatKind; },
        {"fkText", "fkNumeric", "fkDateTime", "fkBoolean"}));
    text("DisplayFormat.FormatStr", &C::FDisplayFormatStr);
    text("Highlight.Condition", &C::FHighlightCondition);
    list.append(rpField<C>(
        "Highlight.Color", T::Color, [](C & c) -> auto& { return c.FHighlightColor; }));
    text("Style", &C::FStyle);
    text("FlowTo", &C::FFlowTo);
}

void TrpCustomMemoView::SetText(const QString& value)
{
    constexpr QChar cr = u'\r';
    constexpr QChar lf = u'\n';
    constexpr QChar separator = QChar(0x2028);
    // The list is cleared first, so an empty value leaves no lines at all.
    FMemo.clear();
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n) {
        const qsizetype start = i;
        while (i < n && value[i] != cr && value[i] != lf && value[i] != separator)
            ++i;
        FMemo.append(value.mid(start, i - start));
        // The checks run in this fixed order, so CR LF is one break, but LF CR is two: "a\n\rb"
        // gives "a", "", "b".
        if (i < n && value[i] == cr)
            ++i;
        if (i < n && value[i] == lf)
            ++i;
        if (i < n && value[i] == separator)
            ++i;
    }
}

// Appends CR LF after every line, the last one included. Example: ["a", ""] gives "a\r\n\r\n",
// which SetText splits back into ["a", ""]. An empty memo gives an empty string.
QString TrpCustomMemoView::Text() const
{
    // The exact final length is summed first, so the string is allocated once.
    qsizetype length = 0;
    for (const QString& line : FMemo)
        length += line.size() + 2;
    QString text;
    text.reserve(length);
    for (const QString& line : FMemo) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void TrpCustomMemoView::BeforePrint()
{
    // The base class runs first, then the lines are saved for AfterPrint to restore.
    TrpStretcheable::BeforePrint();
    FSavedMemo = FMemo;
}

void TrpCustomMemoView::GetData(TrpPrintContext& context)
{
    TrpStretcheable::GetData(context);
    try {
        // A bound data field takes precedence: its formatted value replaces the text, and no
        // expressions are evaluated.
        if (!FDataField.isEmpty()) {
            SetText(context.FieldText(FDataSet, FDataField, FDisplayFormatKind, FDisplayFormatStr));
            return;
        }
        if (!FAllowExpressions)
            return;
        const QString text = Text();
        const QStringView open = rpOpeningDelimiter(FExpressionDelimiters);
        // Without the opening delimiter in the text, the text is left as it is and the context is
        // not asked to expand anything.
        if (open.isEmpty() || !text.contains(open))
            return;
        SetText(context.ExpandExpressions(
            text, FExpressionDelimiters, FDisplayFormatKind, FDisplayFormatStr));
    } catch (const EExpressionError& e) {
        // The object's name is put in front of the message. The same line goes into the context's
        // error list and into the exception that is raised again.
        const QString line = FName + QStringLiteral(": ") + e.message();
        context.AddError(line);
        throw EExpressionError(line);
    }
}

void TrpCustomMemoView::AfterPrint()
{
    // Undoes whatever GetData wrote, and empties the saved copy before the base class finishes.
    FMemo = FSavedMemo;
    FSavedMemo.clear();
    TrpStretcheable::AfterPrint();
}

void TrpCustomLineView::publishOwn(TrpPropertyList& list)
{
    using T = TrpPropType;
    using C = TrpCustomLineView;
    list.append(rpField<C>(
        "Diagonal", T::Bool, [](C & c) -> auto& { return c.FDiagonal; }));
    list.append(rpField<C>(
        "ArrowStart", T::Bool, [](C & c) -> auto& { return c.FArrowStart; }));
    list.append(rpField<C>(
        "ArrowEnd", T::Bool, [](C & c) -> auto& { return c.FArrowEnd; }));
    list.append(rpField<C>(
        "ArrowLength", T::Int, [](C & c) -> auto& { return c.FArrowLength; }));
    list.append(rpField<C>(
        "ArrowWidth", T::Int, [](C & c) -> auto& { return c.FArrowWidth; }));
    list.append(rpField<C>(
        "ArrowSolid", T::Bool, [](C & c) -> auto& { return c.FArrowSolid; }));
}

void TrpShapeView::publishOwn(TrpPropertyList& list)
{
    using T = TrpPropType;
    using C = TrpShapeView;
    list.append(rpField<C>("Shape", T::Enum, [](C & c) -> auto& { return c.FShape; },
        {"skRectangle", "skRoundRectangle", "skEllipse", "skTriangle", "skDiamond", "skDiagonal1",
            "skDiagonal2"}));
    list.append(rpField<C>(
        "Curve", T::Int, [](C & c) -> auto& { return c.FCurve; }));
}
