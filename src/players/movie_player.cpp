/*
 * Plays one or two video files in a holder on the page, with a page bar, a full-screen bar and an
 * optional spoken explanation. init finds the controls, wires them and opens the stream; from then
 * on metadata events supply the duration and status events report the start, the end or a failure.
 * `isPlay_` says whether the video should be running, and the focus handlers use it to decide what
 * to resume. `onPlay_` says whether the file is still open for resuming, so an end or a failure
 * clears it. The "videoKind" option splits the behaviour into the full kind and simpler ones,
 * which differ in how they treat duration, end and exit.
 */
#include "players/movie_player.h"

#include <cmath>
#include <limits>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_system.h"
#include "shell/path_const.h"
#include "shell/resolve_path.h"
#include "shell/shell_api.h"

namespace lectern::players {

LECTERN_ACTIVITY_CONTROLLER("MoviePlayer", MoviePlayer);

namespace {

using rt::Event;

std::string locationText(const std::filesystem::path& file) {
  // The same text goes to the log and to the stream; a relative path is passed on unchanged.
  return file.is_absolute() ? shell::fileUrl(file) : file.string();
}

}  // namespace

MoviePlayer::MoviePlayer(content::ContentPage& page)
    : nowThis_(page), volumePopUp_(page, volumeHooks()) {}

MoviePlayer::~MoviePlayer() = default;

std::shared_ptr<rt::Scope> MoviePlayer::listenerScope() const {
  return nowThis_.ownerScope();
}

rt::Stage* MoviePlayer::stage() const {
  // The stage is held weakly, so this gives null before init has stored it and once the stage is
  // gone. Callers check for that.
  return dynamic_cast<rt::Stage*>(watchedStage_.lock().get());
}

void MoviePlayer::init(const std::filesystem::path& file1,
                       const std::optional<std::filesystem::path>& file2, bool play) {
  targetFile1_ = file1;
  targetFile2_ = file2;
  rt::log("welcome to Video");
  isPlay_ = play;
  const std::string option = nowThis_.option("videoKind");
  if (auto k = parseVideoKind(option)) {
    kind_ = *k;
  } else {
    // An unknown option is logged and `kind_` keeps its initial value.
    rt::log("Error : 影片播放器的 videoKind 選項 " + option + " 不明,以完整播放器執行。");
  }
  // NaN marks a duration not yet known for the full kind, while the simpler kinds start from 0.
  // metadataHandler treats both as nothing held.
  totalTime_ = fullKind() ? std::numeric_limits<double>::quiet_NaN() : 0;
  // Returning here leaves `ready_` false, so exit does nothing. The code after this line uses the
  // required controls without null checks.
  if (!findControls()) return;
  ready_ = true;
  if (rt::Stage* s = nowThis_.stage()) watchedStage_ = s->self();

  setUpBar();
  rt::log(locationText(file1));
  if (bars_.btnOne) setUpSelector();
  // Runs after the selector on purpose: setUpSelector turns `isPlay_` on, and an explanation turns
  // it off again, so the video waits while the explanation speaks. Both must be done before
  // `onPlay_` copies the flag and openStream reads it.
  findExplain();
  // A file that plays from the start counts as opened anew: pause and play resume it.
  onPlay_ = isPlay_;
  openStream();
  if (fullKind() && maxBg_) maxBg_->setVisible(false);
  if (rt::Stage* s = stage())
    s->application().on(Event::kDeactivate, this, &MoviePlayer::handleDeactivate);
}

bool MoviePlayer::findControls() {
  std::vector<std::string> missing;
  bars_.find(nowThis_, missing);
  if (fullKind()) {
    // These two are optional: their absence is not added to `missing`, so `maxBg_` is checked
    // before use.
    block_ = nowThis_.childByName("mc_block");
    maxBg_ = nowThis_.childByName("maxBg");
  }
  return PlayerBars::allFound(missing, "影片播放器");
}

void MoviePlayer::setUpBar() {
  // The widths as the fills stand before they are sent to frame 1.
  bars_.measure(5, -5);
  if (fullKind()) fillFrames_ = bars_.page.timebar->totalFrames();

  for (BarControls* b : {&bars_.page, &bars_.full})
    for (auto& button : {b->play, b->pause, b->stop})
      button->on(Event::kMouseDown, this, &MoviePlayer::btnHandler);
  bars_.full.min->on(Event::kMouseDown, this, &MoviePlayer::onMax);
  bars_.btnMax->on(Event::kMouseDown, this, &MoviePlayer::onMax);
  showCover(false);

  for (BarControls* b : {&bars_.page, &bars_.full}) {
    b->timebar->setHandCursor(true);
    b->timeline->setHandCursor(true);
    b->timebar->gotoAndStop(1);
  }
  bars_.page.timebar->on(Event::kMouseDown, this, &MoviePlayer::onTimebarDown);
  bars_.full.timebar->on(Event::kMouseDown, this, &MoviePlayer::onTimebarMaxDown);
  bars_.page.timeline->on(Event::kMouseDown, this, &MoviePlayer::timelineHandler);
  bars_.full.timeline->on(Event::kMouseDown, this, &MoviePlayer::timelineMaxHandler);
  bars_.page.timeline->gotoAndStop(1);
  bars_.full.timeline->gotoAndStop(1);

  volumePopUp_.attach(bars_.page, bars_.full, bars_.maxBar);
  bars_.closePopUps();
  bars_.maxBar->setVisible(false);

  // Depth, position and scale of the holder are noted while it still stands where the page placed
  // it.
  oriIndex_ = nowThis_.indexOf(bars_.holder.get());
  oriX_ = bars_.holder->x();
  oriY_ = bars_.holder->y();
  oriXpa_ = bars_.holder->scaleX();
  oriYpa_ = bars_.holder->scaleY();
  // Measured before the video view joins the holder.
  const double w = bars_.holder->width(), h = bars_.holder->height();
  rt::Stage* s = stage();
  const bool stageSized = kind_ == VideoKind::Stage || kind_ == VideoKind::StageAtLoad;
  // Scale factors from the holder's own size: 400 x 300 against 800 x 600 gives 2 and 2. The
  // stage-sized kinds measure the real stage and fall back to 800 x 600 when there is none.
  maxXpa_ = (stageSized ? (s ? s->stageWidth() : 800) : 800) / w;
  maxYpa_ = (stageSized ? (s ? s->stageHeight() : 600) : 600) / h;
}

void MoviePlayer::setUpSelector() {
  for (auto& b : {bars_.btnOne, bars_.btnTwo}) {
    // With the children out of the way, a press is reported for the button itself.
    b->setMouseChildren(false);
    b->setHandCursor(true);
  }
  // Frame 2 marks the chosen file and frame 1 the other. These frames are the only record of the
  // choice, and chosenFile reads them back.
  bars_.btnOne->gotoAndStop(2);
  bars_.btnTwo->gotoAndStop(1);
  bars_.btnOne->on(Event::kMouseDown, this, &MoviePlayer::switchSwf);
  bars_.btnTwo->on(Event::kMouseDown, this, &MoviePlayer::switchSwf);
  // A page with a selector starts playing whatever the caller passed as `play`.
  isPlay_ = true;
}

void MoviePlayer::openStream() {
  // The view copies the holder's size before joining it, since a child would change what the
  // holder measures.
  video_ = rt::make<rt::VideoView>(bars_.holder->width(), bars_.holder->height());
  if (fullKind()) {
    rt::log(rt::formatNumber(video_->width()) + "  " + rt::formatNumber(video_->height()));
    rt::log(rt::formatNumber(bars_.holder->width()));
    rt::log(rt::formatNumber(bars_.holder->height()));
    video_->setSmoothing(true);
  }
  // Local files only: the stream has no server to reach. It ends with the page's module.
  stream_ = rt::VideoStream::create(nowThis_.ownerScope().get());
  video_->setPosition(0, 0);
  bars_.holder->addChild(video_);
  video_->attachStream(stream_);
  // Listening starts before the file is played, so its first metadata is not missed.
  stream_->on(rt::VideoStream::kMetadata, this, &MoviePlayer::metadataHandler);
  playFile(1);
  // The file is opened even when it should not run, then held, so a later resume has something to
  // continue.
  if (!isPlay_) stream_->pause();
  startTracking();
  // Starts from the shell's volume; exit hands the value back.
  if (shell::ShellApi* shell = shell::shellOf(nowThis_)) nowVol_ = shell->nowVolume();
  applyVolume();
  stream_->on(rt::VideoStream::kStatus, this, &MoviePlayer::statusHandler);
}

void MoviePlayer::playFile(int which) {
  if (!stream_) return;
  // Compared by path, so replaying the same file, or asking for a second file that does not exist,
  // keeps the known duration.
  const std::filesystem::path& file = fileOf(which);
  // Another file brings its own duration.
  if (file != playing_) totalTime_ = fullKind() ? std::numeric_limits<double>::quiet_NaN() : 0;
  nowFile_ = which;
  playing_ = file;
  stream_->play(locationText(file));
}

const std::filesystem::path& MoviePlayer::fileOf(int which) const {
  // A page whose load item names one file has nothing else to play.
  return which == 2 && targetFile2_ ? *targetFile2_ : targetFile1_;
}

int MoviePlayer::chosenFile() const {
  // Without a selector the answer is file 1.
  if (!bars_.btnOne || bars_.btnOne->currentFrame() == 2) return 1;
  if (bars_.btnTwo->currentFrame() == 2) return 2;
  // After the end (or a file that failed) neither shows chosen: the file in use plays again.
  return nowFile_;
}

void MoviePlayer::restart() {
  if (!stream_) return;
  stream_->close();
  // The choice is read before the frames change. After file 2 has ended both buttons stand at
  // frame 1, so `nowFile_` gives 2, `btnTwo` is marked again and file 2 plays.
  const int which = chosenFile();
  if (bars_.btnOne && bars_.btnOne->currentFrame() != 2 && bars_.btnTwo->currentFrame() != 2)
    (which == 2 ? bars_.btnTwo : bars_.btnOne)->gotoAndStop(2);
  playFile(which);
}

bool MoviePlayer::musicBook() const {
  const shell::ShellApi* shell = shell::shellOf(nowThis_);
  const std::string code = shell ? shell->xmlName() : std::string(shell::PathConst::XML_NAME);
  // Only the first five characters count: "music01" matches, "mus" does not. Without a shell the
  // built-in name is tested.
  return rt::substrChars(code, 0, 5) == "music";
}

void MoviePlayer::statusHandler(rt::Event& e) {
  auto* status = dynamic_cast<rt::VideoStatusEvent*>(&e);
  if (!status || !stream_) return;
  if (status->status == rt::VideoStatus::PlayStart)
    rt::log("Start [" + rt::formatFixed(stream_->time(), 3) + " seconds]");
  else if (status->status == rt::VideoStatus::PlayStop)
    flvFinish();
  else if (status->isError())
    fileFailed(status->why);
}

void MoviePlayer::fileFailed(const std::string& why) {
  rt::log("Error : 影片 " + locationText(playing_) + " 無法播放(" + why + ")");
  isPlay_ = false;
  onPlay_ = false;  // the next play, seek or drag asks for the file again
  bars_.toStart();
  showCover(true);
  // Only the failed file's button loses its mark; `nowFile_` still names the file for the next
  // restart.
  if (bars_.btnOne) (nowFile_ == 2 ? bars_.btnTwo : bars_.btnOne)->gotoAndStop(1);
}

void MoviePlayer::metadataHandler(rt::Event& e) {
  auto* meta = dynamic_cast<rt::VideoMetadataEvent*>(&e);
  if (!meta || !stream_) return;
  const std::optional<double> duration = meta->metadata.duration();
  if (!fullKind()) {
    // The simpler kinds keep whole seconds, 12.8 becoming 12. Metadata without a duration moves
    // the stream to position 2 instead.
    if (duration)
      totalTime_ = rt::toInt(*duration);
    else
      stream_->seek(2);
    return;
  }
  if (!duration) return;
  // The full kind accepts a duration only once all bytes are loaded.
  if (stream_->bytesLoaded() != stream_->bytesTotal()) return;
  const bool held = std::isfinite(totalTime_) && totalTime_ != 0;
  // A held duration can grow but not shrink: with 90 held, 85 is ignored and 95 replaces it.
  if (held && *duration < totalTime_) return;
  totalTime_ = *duration;
  rt::log("metaData" + rt::formatNumber(totalTime_));
}

void MoviePlayer::flvFinish() {
  if (fullKind()) {
    rt::log("finish");
    isPlay_ = false;
    stopTracking();
    bars_.toStart();
    if (!musicBook()) {
      // Other books rewind; a music book stays where it ended and shows the cover below.
      stream_->seek(0);
    } else if (totalTime_ - stream_->time() < 3) {
      // Corrects a stated duration that is slightly off: with 120 stated and an end at 118.5, the
      // total becomes 118.5, but an end at 110 keeps 120. An unknown total (NaN) fails the
      // comparison and stays unknown.
      totalTime_ = stream_->time();
    }
    onPlay_ = false;
    stream_->pause();
    if (musicBook()) showCover(true);
  } else {
    isPlay_ = false;
    bars_.toStart();
    // StageAtLoad comes to rest at the start, the remaining simple kinds at position 2.
    if (kind_ == VideoKind::StageAtLoad) {
      stream_->pause();
      stream_->seek(0);
    } else {
      stream_->seek(2);
      stream_->pause();
    }
  }
  if (bars_.btnOne) {
    // Neither file shows as chosen after the end, which is the case chosenFile answers with
    // `nowFile_`.
    bars_.btnOne->gotoAndStop(1);
    bars_.btnTwo->gotoAndStop(1);
  }
}

// --- The explanation ---

void MoviePlayer::findExplain() {
  const auto& library = nowThis_.library();
  auto data = library ? library->sound("sound_explain") : nullptr;
  // A page without the sound keeps `isPlay_` as it was, so the video follows the caller or the
  // selector.
  if (!data) {
    rt::log("Error : 元件庫沒有 sound_explain 元件,無法黏貼");
    return;
  }
  isPlay_ = false;
  sound_.emplace(data, nowThis_.ownerScope().get());
  playExplain(0);
}

void MoviePlayer::playExplain(double fromMs) {
  explainCh_ = sound_->play(fromMs);
  isExPlay_ = explainCh_ != nullptr;  // no free channel: the explanation counts as ended
  if (explainCh_)
    explainCh_->onComplete([this, life = lifeToken()] {
      if (!life.expired()) onExplainEnd();
    });
}

void MoviePlayer::onExplainEnd() {
  rt::log("explainEnd");
  isExPlay_ = false;
}

// --- The application's focus ---

void MoviePlayer::handleDeactivate() {
  // The activate listener is added only on focus loss and removed by handleActivate, so a return
  // is handled only after a loss.
  if (rt::Stage* s = stage())
    s->application().on(Event::kActivate, this, &MoviePlayer::handleActivate);
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
  // `isPlay_` and `isExPlay_` are left alone here, because handleActivate reads them to resume
  // just what was running.
  if (stream_) stream_->pause();
  if (isExPlay_ && explainCh_) {
    exPos_ = explainCh_->position();
    // The callback is removed before the stop, so the stop cannot pass for the explanation's end
    // and clear `isExPlay_`.
    explainCh_->onComplete({});
    explainCh_->stop();
  }
}

void MoviePlayer::handleActivate() {
  if (rt::Stage* s = stage())
    s->application().off(Event::kActivate, this, &MoviePlayer::handleActivate);
  if (isPlay_ && stream_) stream_->resume();
  // The old channel was stopped, so the explanation continues on a new one from the stored
  // position.
  if (isExPlay_ && sound_) playExplain(exPos_);
}

// --- The end ---

void MoviePlayer::exit() {
  if (!ready_) return;
  stopTracking();
  rt::Stage* s = stage();
  if (s) {
    s->application().off(Event::kDeactivate, this, &MoviePlayer::handleDeactivate);
    s->application().off(Event::kActivate, this, &MoviePlayer::handleActivate);
    // A knob drag still under way ends with the player.
    s->off(Event::kMouseUp, this, &MoviePlayer::knobRelease);
    // Both knobs are named because either bar may own the drag.
    s->stopDrag(bars_.page.timeline.get());
    s->stopDrag(bars_.full.timeline.get());
  }
  volumePopUp_.dropPageRelease();
  bars_.cancelHide();
  for (BarControls* b : {&bars_.page, &bars_.full})
    for (auto& button : {b->play, b->pause, b->stop})
      button->off(Event::kMouseDown, this, &MoviePlayer::btnHandler);
  bars_.page.timeline->off(Event::kMouseDown, this, &MoviePlayer::timelineHandler);
  bars_.page.timebar->off(Event::kMouseDown, this, &MoviePlayer::onTimebarDown);
  bars_.full.timeline->off(Event::kMouseDown, this, &MoviePlayer::timelineMaxHandler);
  bars_.full.timebar->off(Event::kMouseDown, this, &MoviePlayer::onTimebarMaxDown);
  if (bars_.btnOne) {
    bars_.btnOne->off(Event::kMouseDown, this, &MoviePlayer::switchSwf);
    bars_.btnTwo->off(Event::kMouseDown, this, &MoviePlayer::switchSwf);
  }
  if (stream_) {
    if (fullKind())
      stream_->close();
    else
      stream_->pause();
    stream_->off(rt::VideoStream::kStatus, this, &MoviePlayer::statusHandler);
    stream_->off(rt::VideoStream::kMetadata, this, &MoviePlayer::metadataHandler);
    // The view holds what it shows; the stream goes with the player.
    if (video_) video_->attachStream(nullptr);
    // Handlers that test `stream_` do nothing from here on.
    stream_.reset();
  }
  if (shell::ShellApi* shell = shell::shellOf(nowThis_)) shell->setNowVolume(nowVol_);
  // Drops the callback so that an end after exit no longer reaches the player.
  if (isExPlay_ && explainCh_) explainCh_->onComplete({});
}

}  // namespace lectern::players
