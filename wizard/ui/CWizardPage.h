#pragma once

#include "frame/CSheetPage.h"

#include <QString>

class CPhotoDoc;
class CScaledBitmap;
class IWizardFrame;
struct CWizardServices;

// Where a page template puts its header picture (control 1003).
enum class HeaderPlacement
{
    Left,
    Top,
    Bottom
};

// What a page's template gives every page: the header picture and where it
// sits, and the heading text (control 1005).
struct CPageTemplate
{
    int nHeaderBitmap;
    HeaderPlacement placement;
    QString strHeading;
};

// What every wizard page is built with: the frame it asks for buttons, the
// one settings document and the desktop services.
struct CPageContext
{
    IWizardFrame& frame;
    CPhotoDoc& doc;
    const CWizardServices& services;
};

// The base of every page of the wallpaper wizard: on top of the frame's page
// base, the fitted header picture, the heading with its bold font, and the
// document and services the page works with.
class CWizardPage : public CSheetPage
{
    Q_OBJECT
public:
    CWizardPage(const CPageContext& context, const QString& caption, int nTemplate,
                const CPageTemplate& layout);

    // The settings document the page reads and changes.
    CPhotoDoc* GetPhotoDoc() const { return &m_doc; }
    const CWizardServices& GetServices() const { return m_services; }

protected:
    // Lays out the header picture, the heading, the description (1004) and
    // the area for the page's own controls, then calls CreateControls().
    void BuildTemplate() override;
    // Adds the page's own controls to the content area.
    virtual void CreateControls(QWidget* content);
    bool OnInitDialog() override;

    CScaledBitmap* m_header = nullptr;
    const CPageTemplate m_layout;

private:
    CPhotoDoc& m_doc;
    const CWizardServices& m_services;
};
