// A frame between the platform's page and the package, served from another
// origin: its address's query is the package's launch address.
"use strict";
document.getElementById("inner").src = decodeURIComponent(window.location.search.slice(1));
