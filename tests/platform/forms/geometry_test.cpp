// Positions and sizes: kept as set in the container's scale, shown at pixels rounded
// halves to even, and the picture box's border, AutoSize and empty picture; a window fitted
// onto the screen.
#include "testform.h"

#include "forms/frame.h"
#include "forms/label.h"
#include "forms/picturebox.h"
#include "forms/screen.h"
#include "forms/textbox.h"
#include "runtime/colour.h"
#include "runtime/vberror.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
Picture solidPicture(int width, int height, Qt::GlobalColor colour) {
    // An opaque, one-colour image of the given size in pixels.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return Picture(image);
}

// Where a control's widget shows, relative to the form.
QRect onForm(const Control& control, const TestForm& form) {
    // Maps the widget's origin through any containers in between, giving its place on the form.
    return QRect(control.widget()->mapTo(&form, QPoint(0, 0)), control.widget()->size());
}

TEST(Geometry, ValuesReadBackAsSetWhileTheWindowIsHidden) {
    TestForm form;
    TextBox txtTitle(form, QStringLiteral("txtTitle"));
    // Fractional values, including a height under one pixel, are set while the form is hidden.
    txtTitle.setLeft(100.7);
    txtTitle.setTop(7);
    txtTitle.setWidth(1234.5);
    txtTitle.setHeight(0.1);
    txtTitle.setVisible(true);

    EXPECT_FALSE(form.isVisible());
    // Exact comparisons: stored values are not rounded to whole pixels.
    EXPECT_EQ(txtTitle.Left(), 100.7);
    EXPECT_EQ(txtTitle.Top(), 7.0);
    EXPECT_EQ(txtTitle.Width(), 1234.5);
    EXPECT_EQ(txtTitle.Height(), 0.1);
    EXPECT_TRUE(txtTitle.Visible());

    txtTitle.setVisible(false);
    form.Show();
    EXPECT_FALSE(txtTitle.Visible());
    // A control hidden before the form is shown stays hidden once the form is shown.
    EXPECT_FALSE(txtTitle.widget()->isVisible());
}

TEST(Geometry, PixelScaleReadsBackExactlyAndConvertsToTwips) {
    TestForm form;
    form.setScaleMode(vbPixels);
    TextBox txtTitle(form, QStringLiteral("txtTitle"));
    txtTitle.setLeft(10.3);
    txtTitle.setWidth(0.7);
    EXPECT_EQ(txtTitle.Left(), 10.3);
    EXPECT_EQ(txtTitle.Width(), 0.7);

    // A switch of the container's scale changes the unit, not the place.
    form.setScaleMode(vbTwips);
    // The expected values imply 15 twips a pixel: 10.3 × 15 = 154.5 and 0.7 × 15 = 10.5.
    EXPECT_DOUBLE_EQ(txtTitle.Left(), 154.5);
    EXPECT_DOUBLE_EQ(txtTitle.Width(), 10.5);
    form.setScaleMode(vbPixels);
    EXPECT_EQ(txtTitle.Left(), 10.3);

    // setScaleMode(2) throws VbError.
    EXPECT_THROW(form.setScaleMode(2), VbError);
}

TEST(Geometry, DisplayPixelsRoundHalvesToEven) {
    TestForm form;
    TextBox txtTwips(form, QStringLiteral("txtTwips"));
    // Each case divided by 15: 1.5 → 2, 2.5 → 2, 3.5 → 4 (halves go to the even neighbour), 1.49 →
    // 1 and -1.5 → -2.
    const std::pair<double, int> twipCases[] = {{22.5, 2}, {37.5, 2}, {52.5, 4}, {22.4, 1}, {-22.5, -2}};
    for (const auto& [twips, pixel] : twipCases) {
        txtTwips.setLeft(twips);
        EXPECT_EQ(txtTwips.widget()->x(), pixel) << twips << " twips";
    }

    PictureBox picFrame(form, QStringLiteral("picFrame"));
    picFrame.setScaleMode(vbPixels);
    TextBox txtPixels(picFrame, QStringLiteral("txtPixels"));
    // Inside a pixel-scaled box, 10.5 → 10 and 11.5 → 12; a value just above a half rounds up, to
    // 11.
    const std::pair<double, int> pixelCases[] = {{10.5, 10}, {11.5, 12}, {10.5000001, 11}};
    for (const auto& [pixels, pixel] : pixelCases) {
        txtPixels.setLeft(pixels);
        EXPECT_EQ(txtPixels.widget()->x(), pixel) << pixels << " pixels";
    }
}

TEST(Geometry, NegativeSizesAreRefused) {
    TestForm form;
    Label lblTitle(form, QStringLiteral("lblTitle"));
    lblTitle.setWidth(300);
    EXPECT_THROW(lblTitle.setWidth(-1), VbError);
    EXPECT_THROW(lblTitle.setHeight(-0.5), VbError);
    // Each refused call leaves the width as it was.
    EXPECT_EQ(lblTitle.Width(), 300.0);
}

TEST(Geometry, ChildrenOfAFrameArePlacedInTwipsFromItsCorner) {
    TestForm form;
    form.setScaleMode(vbPixels);
    Frame fraStyle(form, QStringLiteral("fraStyle"));
    fraStyle.setLeft(10);
    fraStyle.setTop(20);
    Label lblInside(fraStyle, QStringLiteral("lblInside"));
    lblInside.setLeft(150);
    lblInside.setTop(300);
    // The frame is at 10,20 pixels; the label's 150,300 twips are 10,20 pixels inside it, so on
    // the form it sits at 20,40.
    EXPECT_EQ(onForm(lblInside, form).topLeft(), QPoint(20, 40));
}

class PictureBoxGeometry : public ::testing::Test {
protected:
    // A 40×30-pixel box at 5,5 in a pixel-scaled form, itself pixel-scaled, holding a 10×10 label
    // at 2,3.
    PictureBoxGeometry() {
        form.setScaleMode(vbPixels);
        picFrame.setLeft(5);
        picFrame.setTop(5);
        picFrame.setWidth(40);
        picFrame.setHeight(30);
        picFrame.setScaleMode(vbPixels);
        lblTitle.setLeft(2);
        lblTitle.setTop(3);
        lblTitle.setWidth(10);
        lblTitle.setHeight(10);
    }

    QColor shown(int x, int y) { return picFrame.widget()->grab().toImage().pixelColor(x, y); }

    TestForm form;
    PictureBox picFrame{form, QStringLiteral("picFrame")};
    Label lblTitle{picFrame, QStringLiteral("lblTitle")};
};

TEST_F(PictureBoxGeometry, BorderMovesTheClientAreaAndChildrenInByOnePixel) {
    picFrame.setBorderStyle(vbFixedSingle);
    // A one-pixel border on each side leaves a 38×28 client area at 1,1 inside the unchanged 40×30
    // outer size.
    EXPECT_EQ(picFrame.clientArea()->geometry(), QRect(1, 1, 38, 28));
    EXPECT_EQ(onForm(lblTitle, form).topLeft(), QPoint(5 + 1 + 2, 5 + 1 + 3));
    EXPECT_EQ(shown(0, 0), QColor(Qt::black));
    EXPECT_EQ(shown(39, 29), QColor(Qt::black));

    picFrame.setBorderStyle(vbBSNone);
    EXPECT_EQ(picFrame.clientArea()->geometry(), QRect(0, 0, 40, 30));
    EXPECT_EQ(onForm(lblTitle, form).topLeft(), QPoint(5 + 2, 5 + 3));
    EXPECT_EQ(picFrame.Width(), 40.0); // the outer size stays
    EXPECT_EQ(lblTitle.Left(), 2.0);

    // setBorderStyle(2) throws VbError.
    EXPECT_THROW(picFrame.setBorderStyle(2), VbError);
}

TEST_F(PictureBoxGeometry, AutoSizeFitsTheClientAreaToThePicture) {
    picFrame.setBorderStyle(vbBSNone);
    picFrame.setAutoSize(true);
    // With no border and AutoSize on, the outer size becomes the picture's 20×10 pixels.
    picFrame.setPicture(solidPicture(20, 10, Qt::red));
    EXPECT_EQ(picFrame.Width(), 20.0);
    EXPECT_EQ(picFrame.Height(), 10.0);

    form.setScaleMode(vbTwips);
    // The same box read in twips: 20 × 15 = 300 and 10 × 15 = 150.
    EXPECT_EQ(picFrame.Width(), 300.0);
    EXPECT_EQ(picFrame.Height(), 150.0);

    picFrame.setBorderStyle(vbFixedSingle);
    // Adding the border grows the outer width by 2 pixels, or 30 twips, to 330; the client area
    // stays the picture's size.
    EXPECT_EQ(picFrame.Width(), 330.0);
    EXPECT_EQ(picFrame.clientArea()->size(), QSize(20, 10));
}

TEST_F(PictureBoxGeometry, EmptyPictureLeavesNothingOfThePreviousOne) {
    picFrame.setBorderStyle(vbFixedSingle);
    picFrame.setBackColor(RGB(0, 0, 255));
    picFrame.setPicture(solidPicture(40, 40, Qt::red));
    EXPECT_EQ(shown(1, 1), QColor(Qt::red));

    picFrame.setPicture(Picture());
    EXPECT_TRUE(picFrame.Picture().isNull());
    // Once the picture is cleared, the box's blue back colour shows where the red had been.
    EXPECT_EQ(shown(1, 1), QColor(Qt::blue));
    EXPECT_EQ(picFrame.Width(), 40.0); // without AutoSize the size is the box's own

    picFrame.setAutoSize(true);
    picFrame.setPicture(solidPicture(20, 10, Qt::red));
    picFrame.setPicture(Picture());
    // AutoSize with no picture leaves a zero-sized client area, so only the two border pixels
    // remain.
    EXPECT_EQ(picFrame.Width(), 2.0); // the border only
    EXPECT_EQ(picFrame.Height(), 2.0);
}

TEST(FormGeometry, ReadsBackAsSetAndFollowsTheUser) {
    TestForm form;
    form.setLeft(150);
    form.setTop(300);
    // 3007.5 twips / 15 = 200.5 pixels; the window shows 200 wide, the even neighbour.
    form.setWidth(3007.5); // 200.5 pixels
    form.setHeight(1500);
    form.Show();
    EXPECT_EQ(form.width(), 200);
    EXPECT_EQ(form.Width(), 3007.5);
    EXPECT_EQ(form.Left(), 150.0);

    form.resize(300, 120); // as the user's dragging does
    // A user resize in pixels updates the twip values: 300 × 15 = 4500 and 120 × 15 = 1800. Left
    // is unchanged because only the size moved.
    EXPECT_EQ(form.Width(), 4500.0);
    EXPECT_EQ(form.Height(), 1800.0);
    EXPECT_EQ(form.Left(), 150.0);
}

// A 1024x768 screen whose panel takes the top 30 pixels, and a frame with a 20-pixel title bar.
TEST(ScreenFit, AWindowIsMovedAndShrunkOntoTheAvailableAreaFrameAndAll) {
    // Starts below the 30-pixel panel and runs to the bottom of the 768-pixel screen.
    const QRect area(0, 30, 1024, 738);
    const QMargins frame(4, 20, 4, 4);
    const struct {
        QRect window, fitted;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},   // fits: stays as it is
        {{-245, -202, 400, 300}, {4, 50, 400, 300}},    // off the top left, title bar first
        {{900, 700, 400, 300}, {620, 464, 400, 300}},   // off the bottom right
        {{5000, 4000, 400, 300}, {620, 464, 400, 300}}, // far beyond
        {{-245, -202, 1270, 990}, {4, 50, 1016, 714}},  // larger than the screen
    };
    for (const auto& test : cases) {
        // Traced for the second case: x rises to 4, so the 4-pixel left frame is on screen, and y
        // to 30 + 20 = 50, so the title bar clears the panel. For the third case, x = 1024 − 4 −
        // 400 = 620 and y = 768 − 4 − 300 = 464. In the oversized case, width shrinks to 1024 − 8
        // = 1016 and height to 738 − 24 = 714.
        const QRect fitted = Screen::fittedInto(test.window, frame, area);
        EXPECT_EQ(fitted, test.fitted) << test.window.x() << "," << test.window.y();
        // The whole window, frame included, must lie within the available area.
        EXPECT_TRUE(area.contains(fitted.marginsAdded(frame)));
    }
}
} // namespace
