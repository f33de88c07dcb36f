#pragma once

#include "ui/Unit4.h"
#include "ui/velkotvar.h"

// The program's two windows, made in this order: the main window first, then the About window,
// hidden until "O programe" shows it.
struct Program {
  Program() { Form1.SetAboutWindow(&Form4); }

  TForm1 Form1;
  TForm4 Form4;
};
