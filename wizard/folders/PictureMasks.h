#pragma once

// The pictures the background page lists when the machine settings name no
// mask of their own. The installer looks for the same pictures when it seeds
// the background list, so a seeded folder never shows up empty in the wizard.
constexpr char kBackgroundMask[] = "*.bmp;*.gif;*.jpg";
