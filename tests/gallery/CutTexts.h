// The texts a picture shows cut: a one-line label whose text is wider than
// the label, a wrapping label whose lines do not fit its height, a button's
// title wider than the button, and a text that runs past the view clipping
// it (a table cell's content beside its accessory, a clipping panel, the
// screen's edge). A person sees an ellipsis or a clipped end.
//
// Each cut text fails the running gallery state, unless the state allowed it
// while it was produced: a person's own data (a device's or a network's
// name) may rightly be cut, and the state names it.
//
//   GalleryRegistry::add("device_list_long_name", [](AppFixture& app) {
//       ...
//       allowCutText("Grandmother's living-room tablet");
//   });
#pragma once

#include <string>
#include <vector>

namespace keelbox::gallery {

// Every cut text on the screen now, described; fails the running state on
// each one it did not allow.
std::vector<std::string> cutTextsOnScreen();

// The running state may show this text (of a person's own data) cut.
void allowCutText(const std::string& text);

}  // namespace keelbox::gallery
