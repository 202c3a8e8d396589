// The states of the animated backgrounds (wave, halo, radio waves and the
// two gradients), the small animated views and the list cells, each on a
// screen pushed over the launched application. Animated views are pictured
// a moment into their animation, as the screen shows them then.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerPresentation.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/gallery/GalleryRegistry.h"
#include "widgets/TAVOButton.h"
#include "widgets/TAVOCommonTableViewCell.h"
#include "widgets/TAVOGradientBgView.h"
#include "widgets/TAVOGradientView.h"
#include "widgets/TAVOHaloView.h"
#include "widgets/TAVOHeadContentView.h"
#include "widgets/TAVORadioWaveView.h"
#include "widgets/TAVORightPaneCell.h"
#include "widgets/TAVORotationView.h"
#include "widgets/TAVOSearchIntroduceLabel.h"
#include "widgets/TAVOSearchLightView.h"
#include "widgets/TAVOSettingSelectCell.h"
#include "widgets/TAVOSingleChooseTableViewCell.h"
#include "widgets/TAVOSpeedupButton.h"
#include "widgets/TAVOWaitingAnimationView.h"
#include "widgets/TAVOWaveView.h"
#include "widgets/UITableViewCellSeperator.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;

// Used both as a screen background and as the gradients' first colour.
const ui::Color kGreen = ui::Color::rgb255(10, 167, 75);
// The gradients' second colour.
const ui::Color kSky = ui::Color::rgb255(88, 205, 253);

// The clear background lets the labels sit over the animated backgrounds; the text is black unless
// a colour is given.
ui::LabelPtr label(const std::string& text, const cg::Rect& frame, const ui::Color& color = ui::Color::blackColor()) {
    auto l = ui::Label::create(frame);
    l->setText(text);
    l->setTextColor(color);
    l->setBackgroundColor(ui::Color::clearColor());
    return l;
}

// EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function that returns a
// value; a failed launch is recorded, but the screen is still pushed.
ui::ViewControllerPtr pushScreen(AppFixture& app, const ui::Color& background) {
    EXPECT_TRUE(app.launch());
    auto screen = ui::ViewController::create();
    screen->view()->setBackgroundColor(background);
    app.push(screen);
    app.screen().wait(1.0);
    return screen;
}

// Lets the animations run for `seconds` and shows what they show then.
void pictureAfter(AppFixture& app, double seconds) {
    // Waits in real time, so each animation has advanced by this many seconds.
    app.screen().wait(seconds);
    // The picture is the state's last word: the model is not put back.
    (void)ca::LayerPresentation::apply(app.window()->layer(), ca::currentMediaTime());
}

// The dashboard's animated backgrounds: a diagonal gradient, the rings and
// the halo's scale waves over it.
void dashboardBackgrounds(AppFixture& app) {
    // The gradient goes in first, then the wave and the halo, so each later view is drawn over the
    // earlier ones.
    auto screen = pushScreen(app, ui::Color::whiteColor());
    const cg::Rect full = screen->view()->bounds();
    auto gradient = TAVOGradientView::create(full);
    // Passing false sets the colours at once, unlike the true call in the gradient state, which
    // cross-fades.
    gradient->changeTopLeftColor(kGreen, kSky, false);
    screen->view()->addSubview(gradient);
    auto wave = TAVOWaveView::create(full);
    // White at 35% opacity, so the gradient shows through the wave.
    wave->setFillColor(ui::Color::white(1, 0.35));
    screen->view()->addSubview(wave);
    // The rings and the halo spread from one centre, as on the dashboard.
    wave->startAnimation(5, false, {cg::RectGetMidX(full), cg::RectGetMidY(full)}, 200, 0);
    auto halo = TAVOHaloView::create(full);
    screen->view()->addSubview(halo);
    // Started only after being added to the view, as the wave is.
    halo->startAnimation(TAVOHaloView::StyleScaleWaves);
    // Pictured 4.5 seconds in, when the rings and waves have spread.
    pictureAfter(app, 4.5);
}

// The style number is passed through unchanged; the registration loop gives it 0, 1 and 2.
void haloStyle(AppFixture& app, int style) {
    auto screen = pushScreen(app, kGreen);
    auto halo = TAVOHaloView::create(screen->view()->bounds());
    screen->view()->addSubview(halo);
    halo->startAnimation(style);
    // Added after the halo, so the label is drawn above it.
    screen->view()->addSubview(label("Guest Wi-Fi halo, style " + std::to_string(style), cg::RectMake(20, 30, 280, 24),
                                     ui::Color::whiteColor()));
    pictureAfter(app, 2.5);
}

// Four rows, 70 points apart, starting at y 80 (80, 150, 220, 290); each label sits 8 points below
// its row's top.
void speedupButtons(AppFixture& app) {
    auto screen = pushScreen(app, ui::Color::white(0.95));
    const char* names[] = {"Idle", "Speeding up", "Busy", "Busy, speeding"};
    for (int row = 0; row < 4; ++row) {
        const double y = 80 + row * 70;
        screen->view()->addSubview(label(names[row], cg::RectMake(20, y + 8, 150, 24)));
        auto button = TAVOSpeedupButton::create(cg::RectMake(180, y, 100, 40));
        button->setBackgroundColor(ui::Color::white(0.8));
        screen->view()->addSubview(button);
        // Only the last row passes through two modes: it is set animating first and then busy.
        // Rows 0 to 2 take their row number as the mode.
        if (row == 3) button->setMode(TAVOSpeedupButton::ModeAnimating);
        button->setMode(row == 3 ? TAVOSpeedupButton::ModeBusy : row);
    }
    // A tenth of a second is enough here, since no state waits on a long animation.
    pictureAfter(app, 0.1);
}

// The dashboard's square buttons: picture, caption and badge, pressed and
// not; and header strips with and without a subtitle and background.
void dashboardButtons(AppFixture& app) {
    // Three buttons, 100 points apart, at x 20, 120 and 220.
    auto screen = pushScreen(app, kGreen);
    const char* pictures[] = {"home_wifi03", "home_wifi02", "home_wifi01"};
    const char* captions[] = {"Devices", "Guests", "Speed-up"};
    const char* badges[] = {"3", "128", ""};
    for (int i = 0; i < 3; ++i) {
        auto button = TAVOButton::create(cg::RectMake(20 + i * 100, 90, 80, 70));
        button->setButtonImage(ui::Image::imageNamed(pictures[i]));
        button->setContent(captions[i]);
        button->contentLabel()->setTextColor(ui::Color::whiteColor());
        // Tests the first character, so the third button, whose badge text is empty, gets no
        // badge.
        if (*badges[i]) button->setIndicatorText(badges[i]);
        screen->view()->addSubview(button);
        // Only the third button is highlighted, after it has been added to the view.
        if (i == 2) button->setHighlighted(true);
    }
    const char* titles[] = {"Router information", "Admin password"};
    const char* subtitles[] = {"", "Last changed today"};
    for (int i = 0; i < 2; ++i) {
        auto head = TAVOHeadContentView::create(cg::RectMake(0, 200 + i * 70, 320, 60));
        head->setIconImage(ui::Image::imageNamed(i ? "more_ic04" : "more_ic01"));
        // Only the second header gets a background, a solid image of the header's own 320 × 60
        // size.
        if (i) head->setBgImage(TAVOCommonUtility::createImageFromColor(ui::Color::white(0.95), {320, 60}));
        // The subtitle is set before the title; the first header's subtitle is empty.
        head->setSubTitle(subtitles[i]);
        head->setTitle(titles[i]);
        screen->view()->addSubview(head);
    }
    pictureAfter(app, 0.1);
}

// A plain table that hands out ready-made cells, one section.
class FixedRows : public ui::TableViewDataSource {
public:
    // Filled before reloadData; row n shows cells[n].
    std::vector<ui::TableViewCellPtr> cells;
    // Ignores the section number, so every section reports all the cells; the table is only ever
    // asked about section 0.
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(cells.size()); }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
        // vector::at throws if a row index is past the last cell.
        return cells.at(static_cast<std::size_t>(ip.row));
    }
};

void listCells(AppFixture& app) {
    auto screen = pushScreen(app, ui::Color::white(0.94));
    // Starts 20 points down and is 548 tall, so it reaches 568.
    auto table = ui::TableView::create(cg::RectMake(0, 20, 320, 548));
    table->setBackgroundColor(ui::Color::white(0.94));
    auto rows = std::make_shared<FixedRows>();

    // Builds one settings row. The flag adds the "new" indicator image, which only the firmware
    // row uses.
    auto setting = [](const std::string& icon, const std::string& title, const std::string& status, bool flag) {
        auto cell = TAVOSettingSelectCell::create(ui::TableViewCellStyle::Default, "setting");
        cell->iconImage()->setImage(ui::Image::imageNamed(icon));
        cell->settingTitle()->setText(title);
        cell->statusLabel()->setText(status);
        if (flag) cell->flagImage()->setImage(ui::Image::imageNamed("icon_new_indicator"));
        return cell;
    };
    rows->cells.push_back(setting("icon_about_setting", "Wi-Fi settings", "Home-5G", false));
    rows->cells.push_back(setting("icon_about_setting", "Firmware", "2.0.1", true));
    rows->cells.push_back(setting("", "No icon row", "Ready", false));

    // Two pane rows: the first has a subtitle and the second has none.
    auto pane = TAVORightPaneCell::create(ui::TableViewCellStyle::Default, "pane");
    pane->setIconImage(ui::Image::imageNamed("icon_about_setting"));
    pane->setSubTitle("Version 2.0.1");
    pane->setTitle("About");
    rows->cells.push_back(pane);
    auto plainPane = TAVORightPaneCell::create(ui::TableViewCellStyle::Default, "pane");
    plainPane->setIconImage(ui::Image::imageNamed("icon_about_setting"));
    plainPane->setTitle("Feedback");
    rows->cells.push_back(plainPane);

    auto router = TAVOSingleChooseTableViewCell::create(ui::TableViewCellStyle::Default, "router");
    router->titleLabel()->setText("Living-room router");
    router->subtitleLabel()->setText("Online, 6 devices");
    rows->cells.push_back(router);

    // The data source is set before reloadData, so the reload asks it for these cells.
    table->setDataSource(rows);
    table->reloadData();
    // After the reload, each cell gets a white background and a separator line, given its row in
    // section 0 and the table.
    for (std::size_t i = 0; i < rows->cells.size(); ++i) {
        rows->cells[i]->setBackgroundColor(ui::Color::whiteColor());
        showSeparatorLine(rows->cells[i], true, ui::IndexPath::indexPathForRow(static_cast<long>(i), 0), *table);
    }
    // Added to the screen only once every cell is configured.
    screen->view()->addSubview(table);
    app.screen().wait(0.1);
}

// These cells are placed straight on the screen, not in a table: 50 high, at y 80 and 130.
void commonCells(AppFixture& app) {
    auto screen = pushScreen(app, ui::Color::white(0.94));
    const struct {
        const char* icon;
        const char* text;
    } rows[] = {{"icon_about_setting", "Router administrator"}, {"", "Without an icon"}};
    for (int i = 0; i < 2; ++i) {
        auto cell = TAVOCommonTableViewCell::create(ui::TableViewCellStyle::Default, "common");
        cell->setFrame(cg::RectMake(0, 80 + i * 50, 320, 50));
        cell->setBackgroundColor(ui::Color::whiteColor());
        // Rows with an empty icon name get no image.
        if (*rows[i].icon) cell->iconView()->setImage(ui::Image::imageNamed(rows[i].icon));
        cell->contentLable()->setText(rows[i].text);
        screen->view()->addSubview(cell);
        // Unlike listCells, no table is passed, only the cell and its index path.
        showTopSeparatorLine(cell, true, ui::IndexPath::indexPathForRow(i, 0));
    }
    app.screen().wait(0.1);
}

}  // namespace

// Named functions are registered directly; the others are registered as lambdas.
void registerWidgetsViewsTwoGalleryStates() {
    GalleryRegistry::add("widgets_dashboard_backgrounds", dashboardBackgrounds);

    GalleryRegistry::add("widgets_wave_view_rings", [](AppFixture& app) {
        auto screen = pushScreen(app, ui::Color::whiteColor());
        auto wave = TAVOWaveView::create(cg::RectMake(0, 60, 320, 360));
        screen->view()->addSubview(wave);
        // The centre (160, 180) is the middle of the 320 × 360 wave view, and the label below sits
        // across x 120–240.
        wave->startAnimation(5, false, {160, 180}, 200, 150);
        screen->view()->addSubview(label("Wi-Fi timer", cg::RectMake(120, 228, 120, 24)));
        pictureAfter(app, 4.5);
    });
    // Registers widgets_halo_view_style_0 to _2. Each lambda captures its style by value, so each
    // keeps its own number.
    for (int style = 0; style < 3; ++style)
        GalleryRegistry::add("widgets_halo_view_style_" + std::to_string(style),
                             [style](AppFixture& app) { haloStyle(app, style); });

    GalleryRegistry::add("widgets_radio_wave_view_level_2", [](AppFixture& app) {
        auto screen = pushScreen(app, kGreen);
        auto radio = TAVORadioWaveView::create(cg::RectMake(0, 120, 320, 240));
        screen->view()->addSubview(radio);
        // Shows two waves, matching the state's name.
        radio->setCurrentWavsShow(2);
        radio->startAnimation(4, 32, 4);
        auto house = ui::ImageView::createWithImage(ui::Image::imageNamed("home_xhtj_ic_house"));
        // The radio view spans y 120 to 360, so 240 is its vertical middle and the house sits at
        // the centre of the waves.
        house->setCenter({160, 240});
        screen->view()->addSubview(house);
        pictureAfter(app, 3.5);
    });

    GalleryRegistry::add("widgets_gradient_backgrounds", [](AppFixture& app) {
        auto screen = pushScreen(app, ui::Color::whiteColor());
        auto bg = TAVOGradientBgView::create(cg::RectMake(0, 0, 320, 284));
        screen->view()->addSubview(bg);
        // The colour is set after the view is added.
        bg->setBgCorlor(kGreen);
        auto gradient = TAVOGradientView::create(cg::RectMake(0, 284, 320, 284));
        screen->view()->addSubview(gradient);
        gradient->changeTopLeftColor(kGreen, kSky, false);
        // Half-way through a cross-fade to warmer colours.
        gradient->changeTopLeftColor(ui::Color::rgb255(250, 160, 40), ui::Color::rgb255(220, 60, 60), true);
        screen->view()->addSubview(label("Light mask over a colour", cg::RectMake(20, 30, 280, 24), ui::Color::whiteColor()));
        screen->view()->addSubview(label("Diagonal gradient, cross-fading", cg::RectMake(20, 300, 280, 24), ui::Color::whiteColor()));
        pictureAfter(app, 0.5);
    });

    GalleryRegistry::add("widgets_small_animated_views", [](AppFixture& app) {
        auto screen = pushScreen(app, ui::Color::white(0.2));
        auto view = screen->view();
        view->addSubview(label("Speed gauge at 96 KB/s", cg::RectMake(20, 30, 280, 20), ui::Color::whiteColor()));
        auto dial = ui::ImageView::createWithImage(ui::Image::imageNamed("home_speed-up_circle"));
        dial->setCenter({160, 130});
        view->addSubview(dial);
        // Four wide at x 158, so the needle is centred on x 160, the dial's centre.
        auto needle = TAVORotationView::create(cg::RectMake(158, 80, 4, 50));
        // Green: a white needle would vanish on the white dial.
        needle->setBackgroundColor(ui::Color::rgb255(10, 167, 75));
        // With the anchor at the bottom middle, the needle turns about its base. setCenter then
        // puts that base on the dial's centre at (160, 130).
        needle->layer()->setAnchorPoint({0.5, 1});
        needle->setCenter({160, 130});
        // Pairs of value and angle; the value 96 given below falls between the 64 and 128 entries.
        needle->setDictionaryValueToAngle({{0, -30}, {64, 10}, {128, 50}, {256, 90}, {512, 130}, {1024, 157},
                                           {5120, 180}, {10240, 198}, {20480, 210}});
        view->addSubview(needle);
        // Moves to 96 over half a second, with no completion handler.
        needle->setValue(96, 0.5, nullptr);

        view->addSubview(label("Waiting dots, second lit", cg::RectMake(20, 200, 280, 20), ui::Color::whiteColor()));
        auto waiting = TAVOWaitingAnimationView::create(cg::RectMake(100, 225, 120, 30));
        waiting->setCircleRadius(5);
        waiting->setCircleColor(ui::Color::whiteColor());
        view->addSubview(waiting);
        // Started last among the dots' setup, after the radius and colour are set.
        waiting->animateWaiting(1.5);

        auto search = TAVOSearchIntroduceLabel::create(cg::RectMake(0, 280, 320, 50));
        search->setBackgroundColor(ui::Color::white(0.95));
        search->setRotationImage(ui::Image::imageNamed("loadingIcon_white"));
        search->setInfo("Ask your friend to open the app");
        view->addSubview(search);
        // Started after the label is added to the view, as the light view below is.
        search->startAnimation();

        auto light = TAVOSearchLightView::create(cg::RectMake(20, 360, 280, 40));
        light->iconIndicator()->setImage(ui::Image::imageNamed("home_testspeed_raypoint"));
        light->infoLabel()->setText(TAVOLocalizedString("scanning devices nearby"));
        view->addSubview(light);
        light->startAnimation();
        // The dots light one after the other, half a second each: the
        // second is lit just before the third begins.
        pictureAfter(app, 2 * TAVOWaitingAnimationView::kDotDuration - 0.05);
    });

    // Registered after the lambda states; each name maps to one of the functions above.
    GalleryRegistry::add("widgets_speedup_button_modes", speedupButtons);
    GalleryRegistry::add("widgets_dashboard_buttons_and_headers", dashboardButtons);
    GalleryRegistry::add("widgets_list_cells", listCells);
    GalleryRegistry::add("widgets_common_table_cells", commonCells);
}

}  // namespace keelbox::gallery
