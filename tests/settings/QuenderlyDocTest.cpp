#include <gtest/gtest.h>

#include <functional>

#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

TEST(QuenderlyDoc, ConstructionLeavesTableEmptyAndFlagsClear) {
    CQuenderlyDoc doc;
    EXPECT_TRUE(doc.m_extensions.empty());
    EXPECT_FALSE(doc.IsMetricsValid());
    int changed = -1;
    EXPECT_TRUE(doc.GetExtensionsChanged(&changed));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(doc.GetPrintRowNumbers(), 1);
    EXPECT_EQ(doc.GetRowNumbersGray(), 0);
    int spacing = -1;
    EXPECT_FALSE(doc.GetDefaultTabSpacing(&spacing)); // no Default entry before loading
    EXPECT_EQ(spacing, -1);
}

TEST(QuenderlyDoc, SettersStoreAnyValueAndClearTheFlagWhereTheyAffectTheFigures) {
    using Setter = std::function<bool(CQuenderlyDoc&)>;
    using Getter = std::function<int(const CQuenderlyDoc&)>;
    struct Case {
        const char* name;
        Setter set;
        Getter get; // what the getter reports after the setter stored -7 (or -7.5)
        bool clearsFlag;
    };
    auto intGetter = [](bool (CQuenderlyDoc::*g)(int*) const) {
        return [g](const CQuenderlyDoc& d) {
            int v = 0;
            EXPECT_TRUE((d.*g)(&v));
            return v;
        };
    };
    auto marginGetter = [](bool (CQuenderlyDoc::*g)(double*) const) {
        return [g](const CQuenderlyDoc& d) {
            double v = 0;
            EXPECT_TRUE((d.*g)(&v));
            return v == -7.5 ? -7 : 0;
        };
    };
#define INT_CASE(Name, clears)                                                                     \
    Case {                                                                                         \
#Name, [](CQuenderlyDoc &                                                                  \
                  d) { return d.Set##Name(-7); }, intGetter(&CQuenderlyDoc::Get##Name), clears     \
    }
#define MARGIN_CASE(Name)                                                                          \
    Case {                                                                                         \
#Name, [](CQuenderlyDoc &                                                                  \
                  d) { return d.Set##Name(-7.5); }, marginGetter(&CQuenderlyDoc::Get##Name), true  \
    }
    const Case cases[] = {
        MARGIN_CASE(TopMargin),
        MARGIN_CASE(BottomMargin),
        MARGIN_CASE(LeftMargin),
        MARGIN_CASE(RightMargin),
        INT_CASE(UseDefaultOrientation, false),
        INT_CASE(PrintOddPages, false),
        INT_CASE(PrintEvenPages, false),
        INT_CASE(ReverseOrder, false),
        INT_CASE(SwapMargins, false),
        INT_CASE(Rows, true),
        INT_CASE(Columns, true),
        INT_CASE(PageBreakOption, false),
        INT_CASE(HeaderOptions, true),
        INT_CASE(FooterOptions, true),
        INT_CASE(PointHeight, true),
        INT_CASE(PointWidth, true),
        INT_CASE(OnlyFixedPitch, false),
        INT_CASE(LineWrapOption, true),
        INT_CASE(PrintWrapArrow, true),
        INT_CASE(OnlyDefaultTab, true),
        INT_CASE(ExtensionsChanged, false),
    };
#undef INT_CASE
#undef MARGIN_CASE
    for (const Case& c : cases) {
        CQuenderlyDoc doc;
        doc.SetMetricsValid(1);
        EXPECT_TRUE(c.set(doc)) << c.name;
        EXPECT_EQ(c.get(doc), -7) << c.name;
        EXPECT_EQ(doc.IsMetricsValid(), !c.clearsFlag) << c.name;
    }
}

TEST(QuenderlyDoc, ValueReturningAccessorsAndTheWarningsCommand) {
    CQuenderlyDoc doc;
    doc.SetMetricsValid(1);
    doc.SetPrintRowNumbers(0);
    doc.SetRowNumbersGray(5);
    EXPECT_EQ(doc.GetPrintRowNumbers(), 0);
    EXPECT_EQ(doc.GetRowNumbersGray(), 5);
    EXPECT_TRUE(doc.IsMetricsValid());

    ASSERT_EQ(doc.GetViewWarnings(), 1);
    EXPECT_TRUE(doc.OnUpdateToggleWarnings());
    doc.OnToggleWarnings();
    EXPECT_EQ(doc.GetViewWarnings(), 0);
    EXPECT_FALSE(doc.OnUpdateToggleWarnings());
    doc.OnToggleWarnings();
    EXPECT_EQ(doc.GetViewWarnings(), 1);
    doc.m_viewWarnings = 7; // any non-zero value is on and toggles to off
    EXPECT_TRUE(doc.OnUpdateToggleWarnings());
    doc.OnToggleWarnings();
    EXPECT_EQ(doc.GetViewWarnings(), 0);
}

TEST(QuenderlyDoc, SaveSettingsCommandWritesTheStore) {
    MemoryStore store;
    FakePrinter printer;
    CQuenderlyDoc doc(&store, &printer);
    doc.LoadSettings();
    doc.OnSaveSettings();
    EXPECT_TRUE(store.Get("Misc settings", "Top Margin").has_value());
    EXPECT_TRUE(store.Get("Extensions", "Extension Count").has_value());
}

TEST(Orientation, GoesThroughThePrinterSettings) {
    FakePrinter printer;
    CQuenderlyDoc doc(nullptr, &printer);
    struct Case {
        int value;
        bool landscape;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        printer.landscape = !c.landscape;
        doc.SetMetricsValid(1);
        EXPECT_TRUE(doc.SetOrientation(c.value));
        EXPECT_EQ(printer.landscape, c.landscape) << c.value;
        EXPECT_FALSE(doc.IsMetricsValid());

        doc.SetMetricsValid(1);
        int out = -1;
        EXPECT_TRUE(doc.GetOrientation(&out));
        EXPECT_EQ(out, c.landscape ? ORIENT_LANDSCAPE : ORIENT_PORTRAIT);
        EXPECT_FALSE(doc.IsMetricsValid());
    }
}

TEST(Orientation, WithoutPrinterFailsAndChangesNothing) {
    FakePrinter unavailable;
    unavailable.available = false;
    unavailable.landscape = true;
    CQuenderlyDoc withUnavailable(nullptr, &unavailable);
    CQuenderlyDoc withNone;
    for (CQuenderlyDoc* doc : {&withUnavailable, &withNone}) {
        int out = 42;
        doc->SetMetricsValid(1);
        EXPECT_FALSE(doc->GetOrientation(&out));
        EXPECT_EQ(out, 42);
        EXPECT_FALSE(doc->IsMetricsValid());
        doc->SetMetricsValid(1);
        EXPECT_FALSE(doc->SetOrientation(ORIENT_PORTRAIT));
        EXPECT_FALSE(doc->IsMetricsValid());
    }
    EXPECT_TRUE(unavailable.landscape);
}
