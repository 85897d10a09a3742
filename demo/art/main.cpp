// veldan-demo-art: draws every picture of the demo installation into an authoring folder.
//
//   veldan-demo-art SOURCE_FOLDER
//
// The folder must already hold the skin files (SKINS/*.ini): the skin pictures are drawn from
// their hot areas. Everything else is drawn from the descriptions in this program, so changing a
// picture means changing its code and building again.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "AreaItemArt.h"
#include "ComputedAnswerArt.h"
#include "DocumentArt.h"
#include "FormulaArt.h"
#include "GuideArt.h"
#include "ItemArt.h"
#include "ShellArt.h"
#include "ShellSkins.h"
#include "SingleValueArt.h"

int main(int argc, char** argv) {
    // Pictures need fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: veldan-demo-art SOURCE_FOLDER\n");
        return 2;
    }
    const QDir source(args[1]);
    const QString skins = source.filePath("SKINS");
    try {
        using namespace veldan::demo;
        RenderSmallSkins(skins);
        RenderPanelSkins(skins);
        RenderShellPictures(skins);
        RenderFormularyPages(skins);
        RenderInstructionPictures(skins);
        RenderGuideSlides(QDir(skins).filePath("Guia"));
        RenderItemMedia(source.filePath("media"));
        RenderFormulaMedia(source.filePath("media"));
        RenderComputedAnswerMedia(source.filePath("media"));
        RenderAreaItemMedia(source.path());
        RenderSingleValueArt(source.filePath("media"), skins);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veldan-demo-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
