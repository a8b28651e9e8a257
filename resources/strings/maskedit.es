# The mask editor and the transparency panel (Spanish).
# Guide sentences of the transparency panel
61495	Elija una herramienta: recortar, tijeras o borrador.
61496	Si todo está bien, haga clic en [Siguiente]
61497	[Recortar]: transparente, [Conservar]: opaco.
61498	Tijeras: rodee la parte con clics.
61499	Coloque el marco y pulse [Recortar] o [Conservar].
61500	Borrador: arrastre sobre la imagen.
# Status bar texts of the tools
61502	Haga clic con el botón izquierdo para empezar.
61503	Rodee la zona deseada con clics del botón izquierdo. Para quitar el último punto, pulse Ctrl+Z.
61504	Rodee la zona deseada con clics del botón izquierdo y haga clic con el botón derecho al terminar. Para quitar el último punto, pulse Ctrl+Z.
61505	Un clic con el botón izquierdo hace transparente la imagen en ese punto; con el derecho, opaca.
61506	Arrastre el marco para moverlo o cambiar su tamaño y haga clic con el botón derecho al terminar.
# Commands of the mask editor: the status bar text, a line break, the tooltip
32791	Hace transparente la selección\nRecortar
32792	Marca la selección con clics del ratón\nTijeras
32793	Hace opaca la selección\nConservar
32794	Elige la herramienta de forma\nForma
32825	Hace transparente lo que recorre el puntero\nBorrador
32834	Deja la herramienta actual\nDejar herramienta
32836	Invierte la selección\nInvertir
32840	Aplica la selección a la imagen\nAplicar
32817	Hace el marco más alto\nMás alto
32818	Hace el marco más estrecho\nMás estrecho
32819	Hace el marco más ancho\nMás ancho
32820	Mueve el marco hacia abajo\nAbajo
32821	Mueve el marco hacia arriba\nArriba
32822	Mueve el marco a la derecha\nDerecha
32823	Mueve el marco a la izquierda\nIzquierda
32824	Hace el marco más bajo\nMás bajo
32829	Gira la imagen 90 grados en el sentido de las agujas del reloj\nGirar a la derecha
32830	Gira la imagen 90 grados en sentido contrario a las agujas del reloj\nGirar a la izquierda
32835	Refleja la imagen\nReflejar
# Controls of the transparency panel (template 145)
1097	Tamaño del borrador
1099	Ampliar la imagen
1100	Reducir la imagen
14501	Herramientas
14502	Marco de recorte
14503	Selección
14504	Imagen
14505	Formas de recorte
14506	No se puede mostrar la carpeta de formas de recorte.
14507	Borrador: arrastre para hacer transparente, con el botón derecho para restaurar.
14508	Borrador: arrastre con el botón izquierdo para hacer transparente, con el derecho para restaurar
14510	Ajedrez
14511	Teñidas
14512	Mostrar las partes transparentes como un tablero de ajedrez gris y blanco
14513	Mostrar las partes transparentes teñidas, con la imagen aún visible
