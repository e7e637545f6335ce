#pragma once

#include <QObject>

class QWebEngineProfile;

// Generated pages shown by the desktop host: where the photos appear, when
// they change, and what happens to photos that cannot be shown.
class TestSlideShow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstPhotoInPlace();
    void changesEveryInterval();
    void crossFade();
    void changesMakeNoElements();
    void fadeWithoutDoubleExposure_data();
    void fadeWithoutDoubleExposure();
    void fadeShowsFramesBetween_data();
    void fadeShowsFramesBetween();
    void nextPhotoEachStart();
    void nextPhotoEachDay();
    void newPageStartsFromFirstPhoto();
    void missingPhotoSkipped();
    void longListCollectsGarbage_data();
    void longListCollectsGarbage();
    void listReadWithoutRunning_data();
    void listReadWithoutRunning();
    void compactedListKeepsEveryUrl_data();
    void compactedListKeepsEveryUrl();
    void nothingToShow_data();
    void nothingToShow();
    void hostileProgramFolder_data();
    void hostileProgramFolder();

private:
    // A fresh profile per test: the slide show's memory starts empty.
    QWebEngineProfile* m_profile = nullptr;
};
