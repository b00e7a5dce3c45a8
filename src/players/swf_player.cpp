/*
 * Builds the player on a page, loads a movie into it and takes everything down again. init() finds
 * and wires the controls, then calls load(), whose loader reports to onComplete(); there the movie
 * is scaled into the holder, its sections are read and the per-frame work starts through
 * enterSwf(). dropLoader() undoes one load, for a switch of movies as well as for exit(). isPlay_
 * outlives a single load and decides whether a finished one plays or stands still.
 */
#include "players/swf_player.h"

#include <algorithm>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/module.h"
#include "shell/bytes_content.h"
#include "shell/resolve_path.h"
#include "shell/shell_api.h"

namespace lectern::players {

LECTERN_ACTIVITY_CONTROLLER("SwfPlayer", SwfPlayer);

namespace {

using rt::Event;

std::string locationText(const std::filesystem::path& file) {
  return file.is_absolute() ? shell::fileUrl(file) : file.string();
}

}  // namespace

SwfPlayer::SwfPlayer(content::ContentPage& page)
    : nowThis_(page), volumePopUp_(page, volumeHooks()) {}

SwfPlayer::~SwfPlayer() = default;

std::shared_ptr<rt::Scope> SwfPlayer::listenerScope() const {
  return nowThis_.ownerScope();
}

// The stage remembered by init(), not the page's present one, so exit() reaches the stage that got
// the listeners even if the page has left it. Null when that stage is gone or the page had none,
// hence the test at each use.
rt::Stage* SwfPlayer::stage() const {
  return dynamic_cast<rt::Stage*>(watchedStage_.lock().get());
}

void SwfPlayer::init(const std::filesystem::path& file1,
                     const std::optional<std::filesystem::path>& file2, bool play) {
  targetFile1_ = file1;
  targetFile2_ = file2;
  rt::log("歡迎光臨SWF播放器");
  rt::log(locationText(file1));
  const std::string option = nowThis_.option("swfKind");
  if (auto k = parseSwfKind(option)) {
    kind_ = *k;
  } else {
    // kind_ keeps its default, Sectioned, so an unknown option does not stop the player.
    rt::log("Error : 動畫播放器的 swfKind 選項 " + option + " 不明,以分段播放器執行。");
  }
  // Leaves ready_ false, which turns exit() into a no-op; it would otherwise dereference controls
  // that were not found.
  if (!findControls()) return;
  ready_ = true;
  if (rt::Stage* s = nowThis_.stage()) watchedStage_ = s->self();

  setUpBar();
  // Set before findExplain(), which may turn it off, and that in turn before load(), whose
  // completion reads it.
  isPlay_ = play;
  if (shell::ShellApi* shell = shell::shellOf(nowThis_)) sndTr_.volume = shell->nowVolume();
  findExplain();
  if (bars_.btnOne) setUpSelector();
  // music1 stands for the whole set: a page whose only instrument is music2 gets none wired.
  // exit() makes the same test.
  if (nowThis_.childByName("music1")) initMusicalInstruments();
  if (maxBg_) maxBg_->setVisible(false);
  load(file1);
  if (rt::Stage* s = stage())
    s->application().on(Event::kDeactivate, this, &SwfPlayer::handleDeactivate);
}

bool SwfPlayer::findControls() {
  std::vector<std::string> missing;
  bars_.find(nowThis_, missing);
  if (kind_ == SwfKind::Sectioned) maxBg_ = nowThis_.childByName("maxBg");
  return PlayerBars::allFound(missing, "動畫播放器");
}

void SwfPlayer::setUpBar() {
  for (BarControls* b : {&bars_.page, &bars_.full}) {
    b->timebar->setHandCursor(true);
    b->timeline->setHandCursor(true);
    b->timeline->gotoAndStop(1);
  }
  // The widths as the fills stand before they are sent to frame 1.
  bars_.measure(10, 0);
  bars_.toStart();

  // Measured while no movie has been added yet, so this is the box as placed on the page.
  // onComplete() fits each movie to it and switchSwf() returns the holder to it.
  oriH_ = bars_.holder->height();
  oriW_ = bars_.holder->width();
  oriX_ = bars_.holder->x();
  oriY_ = bars_.holder->y();
  oriIndex_ = nowThis_.indexOf(bars_.holder.get());

  for (BarControls* b : {&bars_.page, &bars_.full})
    for (auto& button : {b->play, b->pause, b->stop})
      button->on(Event::kMouseDown, this, &SwfPlayer::btnHandler);
  // One handler serves both directions: this button and btn_max below share onMax().
  bars_.full.min->on(Event::kMouseDown, this, &SwfPlayer::onMax);
  bars_.maxBar->setVisible(false);
  bars_.page.timeline->on(Event::kMouseDown, this, &SwfPlayer::timelineHandler);
  bars_.full.timeline->on(Event::kMouseDown, this, &SwfPlayer::timelineMaxHandler);
  bars_.page.timebar->on(Event::kMouseDown, this, &SwfPlayer::onTimebarDown);
  bars_.full.timebar->on(Event::kMouseDown, this, &SwfPlayer::onTimebarMaxDown);
  volumePopUp_.attach(bars_.page, bars_.full, bars_.maxBar);
  bars_.btnMax->on(Event::kMouseDown, this, &SwfPlayer::onMax);
  timeFrame_ = bars_.page.timebar->totalFrames();
}

void SwfPlayer::load(const std::filesystem::path& file) {
  loader_ = rt::make<rt::Loader>();
  loader_->setOwnerScope(nowThis_.ownerScope());
  std::optional<shell::Bytes> bytes = shell::bytesContent::read(file);
  // On a failed read nowSwf_ stays null, and the code that drives the movie has to allow for that.
  if (!bytes) {
    rt::log("路徑錯誤");
    return;
  }
  // Both listeners are in place before the bytes are handed over, so no outcome can be missed.
  loader_->on(Event::kComplete, this, &SwfPlayer::onComplete);
  loader_->on(rt::Loader::kLoadError, this, &SwfPlayer::onError);
  loader_->loadBytes(std::move(*bytes));
}

void SwfPlayer::onComplete(rt::Event& e) {
  if (!loader_ || e.currentTarget() != loader_.get()) return;  // a replaced load
  rt::log("onComplete");
  nowSwf_ = loader_->content();
  // Returning before firstShown_ is set keeps the selector inert until some movie has really been
  // shown.
  if (!nowSwf_) return;
  firstShown_ = true;
  if (isPlay_)
    nowSwf_->play();
  else
    nowSwf_->gotoAndStop(1);
  if (kind_ == SwfKind::Sectioned) rt::log("yo" + rt::formatInt(nowSwf_->currentFrame()));

  const double movieW = loader_->contentWidth();
  const double movieH = loader_->contentHeight();
  // The movie's nominal area fills the placed box exactly, each axis on its own.
  oriXpa_ = oriW_ / movieW;
  // A 400 x 300 box and an 800 x 400 movie give 0.5 across and 0.75 down, so the movie is
  // stretched to fill the box.
  oriYpa_ = oriH_ / movieH;
  rt::Stage* s = stage();
  const double stageW = s ? s->stageWidth() : 0;
  const double stageH = s ? s->stageHeight() : 0;
  rt::log("width:" + rt::formatNumber(movieW) + "   height" + rt::formatNumber(movieH));
  rt::log("width2:" + rt::formatNumber(stageW) + "   height" + rt::formatNumber(stageH));
  bars_.holder->setScaleX(oriXpa_);
  bars_.holder->setScaleY(oriYpa_);
  aniWidth_ = movieW;
  aniHieght_ = movieH;
  // The full-screen factors, worked out now for later use: a 400 x 300 movie gives 2 and 2 here,
  // while on a 1024 x 768 stage the other kinds get 2.56 and 2.56.
  if (kind_ == SwfKind::Sectioned || kind_ == SwfKind::FixedScreen) {
    maxXpa_ = 800 / movieW;
    maxYpa_ = 600 / movieH;
  } else {
    maxXpa_ = stageW / movieW;
    maxYpa_ = stageH / movieH;
  }
  loader_->setPosition(0, 0);
  bars_.holder->addChild(loader_);  // on top; after a switch it is there already
  applyVolume();
  aniFrame_ = nowSwf_->totalFrames();
  // Runs after the play or stop above, because a movie with sections is sent on to the start of
  // its first one.
  if (kind_ == SwfKind::Sectioned) readSections();
  enterSwf();
}

void SwfPlayer::readSections() {
  // Cleared first, so a movie without sections does not inherit those of the movie before it.
  haveSection_ = false;
  startAry_.clear();
  endAry_.clear();
  const rt::Module* module = loader_->module().get();
  const auto* starts = module ? module->prop("startFrameAry") : nullptr;
  const auto* ends = module ? module->prop("endFrameAry") : nullptr;
  // A property of any type but a list of numbers gives null here and counts as absent.
  const auto* startList = starts ? std::get_if<std::vector<double>>(starts) : nullptr;
  const auto* endList = ends ? std::get_if<std::vector<double>>(ends) : nullptr;
  if (!startList) return;
  rt::log("haveSection");
  // Arrays of different lengths give as many sections as both describe.
  const std::size_t count = endList ? std::min(startList->size(), endList->size()) : 0;
  // Starts 1, 50, 100 with ends 49, 99 give two sections; starts without any end list give none,
  // and the movie plays as a whole.
  rt::log("haveSection" + rt::formatInt(static_cast<std::int64_t>(count)));
  if (count == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    startAry_.push_back(rt::toInt((*startList)[i]));
    endAry_.push_back(rt::toInt((*endList)[i]));
  }
  haveSection_ = true;
  nowIndex_ = 0;
  if (isPlay_)
    nowSwf_->gotoAndPlay(startAry_[0]);
  else
    nowSwf_->gotoAndStop(startAry_[0]);
  if (nowThis_.childByName("btn_prevSection")) setSectionBtn();
}

void SwfPlayer::onError(rt::Event& e) {
  if (!loader_ || e.currentTarget() != loader_.get()) return;
  rt::log("路徑錯誤");
}

void SwfPlayer::dropLoader() {
  if (!loader_) return;
  leaveSwf();
  // With the listeners gone, a load still under way can no longer report to this player.
  loader_->off(Event::kComplete, this, &SwfPlayer::onComplete);
  loader_->off(rt::Loader::kLoadError, this, &SwfPlayer::onError);
  loader_->unloadAndStop();
  // A first load that never completed was not added to the holder, so there may be no parent.
  if (loader_->parent()) loader_->parent()->removeChild(loader_.get());
  loader_.reset();
  nowSwf_.reset();
}

void SwfPlayer::exit() {
  if (!ready_) return;
  if (bars_.btnOne) {
    bars_.btnOne->off(Event::kMouseDown, this, &SwfPlayer::switchSwf);
    bars_.btnTwo->off(Event::kMouseDown, this, &SwfPlayer::switchSwf);
  }
  if (isExPlay_ && explainCh_) explainCh_->onComplete({});
  if (nowThis_.childByName("music1")) initMusicalInstruments(false);
  bars_.cancelHide();
  leaveSwf();
  for (BarControls* b : {&bars_.page, &bars_.full}) {
    for (auto& button : {b->play, b->pause, b->stop})
      button->off(Event::kMouseDown, this, &SwfPlayer::btnHandler);
  }
  bars_.page.timeline->off(Event::kMouseDown, this, &SwfPlayer::timelineHandler);
  bars_.page.timebar->off(Event::kMouseDown, this, &SwfPlayer::onTimebarDown);
  bars_.full.timeline->off(Event::kMouseDown, this, &SwfPlayer::timelineMaxHandler);
  bars_.full.timebar->off(Event::kMouseDown, this, &SwfPlayer::onTimebarMaxDown);
  if (rt::Stage* s = stage()) {
    // A knob drag still under way ends with the player.
    s->off(Event::kMouseUp, this, &SwfPlayer::knobRelease);
    s->stopDrag(bars_.page.timeline.get());
    s->stopDrag(bars_.full.timeline.get());
  }
  dropLoader();
  // Hands the volume back to the shell, where the next player's init() picks it up.
  if (shell::ShellApi* shell = shell::shellOf(nowThis_)) shell->setNowVolume(sndTr_.volume);
  if (rt::Stage* s = stage())
    s->application().off(Event::kDeactivate, this, &SwfPlayer::handleDeactivate);
  // Present only if the player ends while the application is out of focus.
  if (rt::Stage* s = stage())
    s->application().off(Event::kActivate, this, &SwfPlayer::handleActivate);
  // Instrument sounds keep no channel in this class, so they can be silenced only by stopping
  // everything.
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
}

}  // namespace lectern::players
