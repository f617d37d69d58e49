#pragma once

#include <functional>

#include "platform/application.h"
#include "platform/dialog.h"

/// Shows the product's picture for a while, then does some work and ends.
class CStartUpDlg : public platform::Dialog {
protected:
    CStartUpDlg(std::string_view note, int delayMs, std::function<void()> work);

private:
    void OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    platform::PictureBox picture_;
    platform::Timer timer_;
    int delayMs_;
    std::function<void()> work_;
};

class CSplashDlg : public CStartUpDlg {
public:
    CSplashDlg();
};
