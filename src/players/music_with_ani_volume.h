#pragma once
// The music page's horizontal volume handle: x 698 is silence and x 755 full volume, linear over
// the handle's x cut to a whole unit. A drag holds the handle to 698 .. 750, so a drag reaches
// 52/57 of full volume; only a press on the bar's right end gives full volume.
namespace lectern::players::music_volume {

inline constexpr int kVolumeMax = 755;
inline constexpr int kVolumeMin = 698;
// The drag's range is 5 units short of the full travel.
inline constexpr int kDragWidth = kVolumeMax - kVolumeMin - 5;

// 698 + 57 * volume.
double handleX(double volume);
// (x - 698) cut toward zero, over 57. Not held to 0..1: a press on the bar beyond its art gives
// a volume beyond it, which the sound output holds to 0..1 itself.
double volumeOfHandle(double x);
// int(frames * volume), frame 1 at least.
int barFrame(int barFrames, double volume);

}  // namespace lectern::players::music_volume
