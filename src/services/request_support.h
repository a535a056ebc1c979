#pragma once
// The steps every request method takes around its request: the busy overlay for its duration,
// the bearer token, the success test and the rule that an answer of status 401 ends the sign-in.

#include "services/http_types.h"

#include <QString>

namespace zestiva {

// Shows the busy overlay while it lives (unless `show` is false) and hides it at its end,
// whatever happened.
class LoaderScope {
public:
    explicit LoaderScope(bool show = true);
    ~LoaderScope();
    LoaderScope(const LoaderScope &) = delete;
    LoaderScope &operator=(const LoaderScope &) = delete;

private:
    bool m_shown;
};

// The stored token, "" when absent.
QString authToken();
// "Authorization: Bearer <token>".
Header bearerHeader();
Headers bearerHeaders();
// Bearer plus "Content-Type: application/x-www-form-urlencoded".
Headers bearerFormHeaders();

// True for the usual success answer: status 200 and `status` true.
bool isStatusTrue(const DioResponse &r);

// A failure of the main client that carries an answer of status 401.
bool isUnauthorized(const DioException &e);

// Ends the sign-in: the store is erased, the template-picture folder emptied and the sign-in
// screen replaces every screen.
void endSignIn();

// The folder of downloaded template pictures: Documents + "/temp".
QString templatePictureFolder();
// Removes the template-picture folder and everything in it.
void clearTemplatePictures();

}  // namespace zestiva
