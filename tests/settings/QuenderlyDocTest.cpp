// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

// Exercises CQuenderlyDoc through its setters, getters and commands, with an in-memory store and a
// fake printer where a test needs them. Much of it turns on one piece of shared state, the
// metrics-valid flag: a test raises it with SetMetricsValid(1), calls an accessor and checks
// whether the flag survived. Setters of the same shape are driven from tables of member-function
// pointers, so a further setting is covered by adding a row. Getters with an out pointer report
// success in the return value, so the output variable starts at a value that shows whether it was
// written.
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
    using D = CQuenderlyDoc;
    struct IntCase {
        const char* name;
        bool (D::*set)(int);
        bool (D::*get)(int*) const;
        // False rows are checked as strictly as true ones: the flag has to survive the setter.
        bool clearsFlag;
    } ints[] = {
        {"UseDefaultOrientation", &D::SetUseDefaultOrientation, &D::GetUseDefaultOrientation,
         false},
        {"PrintOddPages", &D::SetPrintOddPages, &D::GetPrintOddPages, false},
        {"PrintEvenPages", &D::SetPrintEvenPages, &D::GetPrintEvenPages, false},
        {"ReverseOrder", &D::SetReverseOrder, &D::GetReverseOrder, false},
        {"SwapMargins", &D::SetSwapMargins, &D::GetSwapMargins, false},
        {"Rows", &D::SetRows, &D::GetRows, true},
        {"Columns", &D::SetColumns, &D::GetColumns, true},
        {"PageBreakOption", &D::SetPageBreakOption, &D::GetPageBreakOption, false},
        {"HeaderOptions", &D::SetHeaderOptions, &D::GetHeaderOptions, true},
        {"FooterOptions", &D::SetFooterOptions, &D::GetFooterOptions, true},
        {"PointHeight", &D::SetPointHeight, &D::GetPointHeight, true},
        {"PointWidth", &D::SetPointWidth, &D::GetPointWidth, true},
        {"OnlyFixedPitch", &D::SetOnlyFixedPitch, &D::GetOnlyFixedPitch, false},
        {"LineWrapOption", &D::SetLineWrapOption, &D::GetLineWrapOption, true},
        {"PrintWrapArrow", &D::SetPrintWrapArrow, &D::GetPrintWrapArrow, true},
        {"OnlyDefaultTab", &D::SetOnlyDefaultTab, &D::GetOnlyDefaultTab, true},
        {"ExtensionsChanged", &D::SetExtensionsChanged, &D::GetExtensionsChanged, false},
    };
    for (const IntCase& c : ints) {
        for (int value : {-7, 0, 1, 123456789}) { // no range check anywhere
            // A new document for each value keeps one setter call from masking the effect of
            // another.
            D doc;
            // The flag is clear after construction. Without raising it here, the true rows would
            // pass even if the setter never touched it.
            doc.SetMetricsValid(1);
            EXPECT_TRUE((doc.*c.set)(value)) << c.name;
            int out = 42;
            EXPECT_TRUE((doc.*c.get)(&out)) << c.name;
            EXPECT_EQ(out, value) << c.name;
            EXPECT_EQ(doc.IsMetricsValid(), !c.clearsFlag) << c.name;
        }
    }

    struct MarginCase {
        const char* name;
        bool (D::*set)(double);
        bool (D::*get)(double*) const;
    } margins[] = {
        {"TopMargin", &D::SetTopMargin, &D::GetTopMargin},
        {"BottomMargin", &D::SetBottomMargin, &D::GetBottomMargin},
        {"LeftMargin", &D::SetLeftMargin, &D::GetLeftMargin},
        {"RightMargin", &D::SetRightMargin, &D::GetRightMargin},
    };
    for (const MarginCase& c : margins) {
        D doc;
        doc.SetMetricsValid(1);
        // A negative margin is accepted like any other value. -7.5 has an exact binary form, so
        // comparing with == is sound, and the fraction would expose a truncating setter.
        EXPECT_TRUE((doc.*c.set)(-7.5)) << c.name;
        double out = 0;
        EXPECT_TRUE((doc.*c.get)(&out)) << c.name;
        EXPECT_EQ(out, -7.5) << c.name;
        EXPECT_FALSE(doc.IsMetricsValid()) << c.name;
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

    // The toggles below count on starting from 1, so a different default ends the test here
    // instead of causing a string of misleading failures.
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
    // Flipping the lowest bit would turn 7 into 6, so this pins a logical toggle.
    EXPECT_EQ(doc.GetViewWarnings(), 0);
}

TEST(QuenderlyDoc, SaveSettingsCommandWritesTheStore) {
    MemoryStore store;
    FakePrinter printer;
    CQuenderlyDoc doc(&store, &printer);
    doc.LoadSettings();
    doc.OnSaveSettings();
    // The store starts empty, so an entry found in either section was put there by the document.
    EXPECT_TRUE(store.Get("Misc settings", "Top Margin").has_value());
    EXPECT_TRUE(store.Get("Extensions", "Extension Count").has_value());
}

TEST(Orientation, GoesThroughThePrinterSettings) {
    FakePrinter printer;
    CQuenderlyDoc doc(nullptr, &printer);
    struct Case {
        int value;
        // Landscape is the exact value 1, not any non-zero value: 2 and -1 give portrait.
        bool landscape;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        // Starting from the opposite direction makes a setter that does nothing fail. For value 2
        // the printer begins in landscape and has to move to portrait.
        printer.landscape = !c.landscape;
        doc.SetMetricsValid(1);
        EXPECT_TRUE(doc.SetOrientation(c.value));
        EXPECT_EQ(printer.landscape, c.landscape) << c.value;
        EXPECT_FALSE(doc.IsMetricsValid());

        // The set has just cleared the flag, so it is raised again to show that reading the
        // orientation clears it as well.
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
    // Landscape is the opposite of what the loop requests, so a request that got through would be
    // visible at the end.
    unavailable.landscape = true;
    CQuenderlyDoc withUnavailable(nullptr, &unavailable);
    CQuenderlyDoc withNone;
    for (CQuenderlyDoc* doc : {&withUnavailable, &withNone}) {
        int out = 42;
        doc->SetMetricsValid(1);
        EXPECT_FALSE(doc->GetOrientation(&out));
        EXPECT_EQ(out, 42);
        // The flag drops even though the call failed, so failure does not preserve the old metrics
        // state.
        EXPECT_FALSE(doc->IsMetricsValid());
        doc->SetMetricsValid(1);
        EXPECT_FALSE(doc->SetOrientation(ORIENT_PORTRAIT));
        EXPECT_FALSE(doc->IsMetricsValid());
    }
    EXPECT_TRUE(unavailable.landscape);
}
